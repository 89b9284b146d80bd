#include "storage/import/OVPageBlockInsertion.h"

#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <algorithm>

void OVInsertPageBlock(PDFOrvelDocument &document, const QList<std::pair<int, std::shared_ptr<OVPDFPage>>> &places)
{
    if (places.isEmpty())
        return;
    QList<int> indexes;
    for (const auto &place : places)
        indexes.append(place.first);
    PDFOrvelDocument *target = &document;
    document.undoManager().registerUndo(static_cast<QObject *>(&document),
                                        [target, indexes] { removePagesCascade(*target, indexes); });
    OVPDFDocument &master = document.masterPDFDocument();
    for (const auto &[index, page] : places)
        master.insertPageAtIndex(page, index);
    document.pages().pageListDidChange();
}

void OVInsertPagesAtIndex(PDFOrvelDocument &document, const QList<std::shared_ptr<OVPDFPage>> &pages, int index)
{
    const int start = std::clamp(index, 0, document.pages().countOfPages());
    QList<std::pair<int, std::shared_ptr<OVPDFPage>>> places;
    for (int i = 0; i < pages.size(); ++i)
        places.append({start + i, pages[i]});
    OVInsertPageBlock(document, places);
}
