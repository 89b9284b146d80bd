#include "storage/OVContentPages.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVTextBox.h"
#include "storage/OVNewPages.h"
#include "storage/OVTextPagination.h"

#include <QTextDocument>

std::shared_ptr<OVPDFPage> OVContentPages::createPageFromImageFile(const PDFOrvelDocument &document,
                                                                   const QString &path, QString *errorMessage)
{
    return OVNewPages::pageFromImageFile(path, document.paperColor(), errorMessage);
}

int OVContentPages::insertPagesFromAttributedString(PDFOrvelDocument &document, const QTextDocument &text, int index,
                                                    QString *errorMessage)
{
    const QSizeF sheet = document.sheetSize();
    const QRectF margins = document.settings().sheetMarginsOdd;
    const QRectF textArea(margins.x(), margins.y(), sheet.width() - (margins.x() + margins.width()),
                          sheet.height() - (margins.y() + margins.height()));
    if (textArea.width() <= 0 || textArea.height() <= 0) {
        if (errorMessage)
            *errorMessage = tr("The sheet margins leave no room for text on a sheet of %1 by %2 points.")
                                .arg(sheet.width())
                                .arg(sheet.height());
        return 0;
    }
    QList<std::shared_ptr<QTextDocument>> parts = OVTextPagesForRoom(text, textArea.size());
    if (parts.isEmpty())
        parts.append(std::make_shared<QTextDocument>());
    const QList<std::shared_ptr<OVPDFPage>> pages = OVNewPages::blankPages(int(parts.size()), sheet);
    OVPDFDocument &master = document.masterPDFDocument();
    const int at = std::clamp(index, 0, master.pageCount());
    for (qsizetype i = pages.size() - 1; i >= 0; --i) {
        auto box = std::make_shared<OVTextBox>(pages[i].get(), textArea, *parts[i]);
        box->setFixedSize(true);
        box->setLocked(true);
        pages[i]->addShape(box);
        master.insertPageAtIndex(pages[i], at);
    }
    return int(pages.size());
}
