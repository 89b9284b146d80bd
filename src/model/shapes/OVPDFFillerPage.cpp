/*
 * Answers with the OVNotFound sentinel, so callers must test before indexing.
 */
#include "OVPDFFillerPage.h"

#include "foundation/OVNotFound.h"

int OVPDFFillerPage::rawIndexInDocument() const
{
    return OVNotFound;
}
