/*
 * Holds a go-to action's destination by shared pointer and copies it deeply, keeping a null
 * destination null.
 */
#include "PDFActionGoTo.h"

#include "PDFDestination.h"

PDFActionGoTo::PDFActionGoTo(std::shared_ptr<PDFDestination> destination) : m_destination(std::move(destination)) {}

std::shared_ptr<PDFAction> PDFActionGoTo::copy() const
{
    return std::make_shared<PDFActionGoTo>(m_destination ? std::make_shared<PDFDestination>(*m_destination) : nullptr);
}
