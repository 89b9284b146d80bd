/*
 * Copies the field list and its include flag by value.
 */
#include "PDFActionResetForm.h"

std::shared_ptr<PDFAction> PDFActionResetForm::copy() const
{
    return std::make_shared<PDFActionResetForm>(*this);
}
