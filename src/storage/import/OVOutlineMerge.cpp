#include "storage/import/OVOutlineMerge.h"

#include "document/PDFOrvelDocument.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

namespace {

void setOutlineRoot(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &root)
{
    PDFOrvelDocument *target = &document;
    const std::shared_ptr<PDFOutline> old = document.masterPDFDocument().outlineRoot();
    document.undoManager().registerUndo(static_cast<QObject *>(&document),
                                        [target, old] { setOutlineRoot(*target, old); });
    document.masterPDFDocument().setOutlineRoot(root);
    document.masterPDFDocument().setDirty(true);
    emit document.outlineChanged();
}

} // namespace

void OVMergeOutlineItems(PDFOrvelDocument &document, const QList<std::shared_ptr<PDFOutline>> &items,
                         int firstInsertedIndex, int insertedCount)
{
    if (items.isEmpty())
        return;
    OVPDFDocument &master = document.masterPDFDocument();
    if (!master.outlineRoot())
        setOutlineRoot(document, std::make_shared<PDFOutline>());
    const int following = firstInsertedIndex + insertedCount;
    const std::shared_ptr<PDFPage> anchor = following < master.pageCount() ? master.pageAtIndex(following) : nullptr;
    insertOutlinesNearPage(document, {items.cbegin(), items.cend()}, master.outlineRoot(), anchor);
}
