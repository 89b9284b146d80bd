/*
 * Switches the page list's UI updates off for the lifetime of the object and puts the former state
 * back at its end.
 */
#include "storage/import/OVPageInsertion.h"

#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFPage.h"

OVPageInsertion::OVPageInsertion(PDFOrvelDocument &document)
    : m_document(document), m_wasDisabled(document.pages().disableUIUpdates())
{
    m_document.pages().setDisableUIUpdates(true);
}

OVPageInsertion::~OVPageInsertion()
{
    OVPagesCollection &pages = m_document.pages();
    pages.setDisableUIUpdates(m_wasDisabled);
    // Where updates were already off, telling the list is left to whoever switched them off.
    if (m_inserted && !m_wasDisabled)
        pages.pageListDidChange();
}

void OVPageInsertion::insert(const std::shared_ptr<OVPDFPage> &page, int index)
{
    m_document.pages().insertObjectInPagesAtIndex(page, index);
    m_inserted = true;
}
