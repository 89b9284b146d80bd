/*
 * Passes every call straight on to the imposed document and keeps no list of its own, so each read
 * shows that document's present pages.
 */
#include "document/OVSheetsCollection.h"

#include "imposition/OVImposingPDFDocument.h"
#include "foundation/OVNotFound.h"

QList<std::shared_ptr<PDFPage>> OVSheetsCollection::sheetSides() const
{
    QList<std::shared_ptr<PDFPage>> sides;
    // Without an imposition the count is 0, so the loop never reaches the null pointer.
    for (int index = 0; index < countOfSheets(); ++index)
        sides.append(m_imposed->pageAtIndex(index));
    return sides;
}

int OVSheetsCollection::countOfSheets() const
{
    return m_imposed ? m_imposed->pageCount() : 0;
}

std::shared_ptr<PDFPage> OVSheetsCollection::objectInSheetsAtIndex(int index) const
{
    // OVNotFound is caught here; other indexes are left to pageAtIndex.
    if (!m_imposed || index == OVNotFound)
        return nullptr;
    return m_imposed->pageAtIndex(index);
}

void OVSheetsCollection::insertObjectInSheetsAtIndex(const std::shared_ptr<PDFPage> &sheet, int index)
{
    if (m_imposed)
        m_imposed->insertPageAtIndex(sheet, index);
}

void OVSheetsCollection::removeObjectFromSheetsAtIndex(int index)
{
    if (m_imposed)
        m_imposed->removePageAtIndex(index);
}
