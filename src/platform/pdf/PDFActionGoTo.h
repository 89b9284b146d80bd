/*
 * An action that shares its destination object with its callers until copy() makes a separate one.
 */
#pragma once

#include "PDFAction.h"

class PDFDestination;

// Goes to a destination in the same document.
class PDFActionGoTo : public PDFAction
{
public:
    explicit PDFActionGoTo(std::shared_ptr<PDFDestination> destination);

    Kind kind() const override { return Kind::GoTo; }
    std::shared_ptr<PDFAction> copy() const override;

    // Changes made through this pointer show in the action; it may be null.
    std::shared_ptr<PDFDestination> destination() const { return m_destination; }
    void setDestination(std::shared_ptr<PDFDestination> destination) { m_destination = std::move(destination); }

private:
    std::shared_ptr<PDFDestination> m_destination;
};
