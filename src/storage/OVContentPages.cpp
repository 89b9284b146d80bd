/*
 * Makes pages from an image or from text; an image page is only returned, while text pages go into
 * the master document. Both text entry points hand insertTextPages a paginating function, which it
 * calls once with the room inside the sheet margins. Each part that comes back gets a text box on
 * a blank page of its own, and the pages go in as one run.
 */
#include "storage/OVContentPages.h"

#include "document/DocumentImposition.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVTextBox.h"
#include "storage/OVNewPages.h"

#include <QTextDocument>

std::shared_ptr<OVPDFPage> OVContentPages::createPageFromImageFile(const DocumentSettingsContext &settings,
                                                                   const QString &path, QString *errorMessage)
{
    return OVNewPages::pageFromImageFile(path, settings.settings().paperColor, errorMessage);
}

OVContentPages::TextInsertion OVContentPages::insertPagesFromAttributedString(DocumentPagesContext &document,
                                                                              const DocumentSettingsContext &settings,
                                                                              const DocumentImposition &imposition,
                                                                              const QTextDocument &text, int index,
                                                                              const OVTextPaginationProgress &progress)
{
    return insertTextPages(document, settings, imposition, index,
                           [&](const QSizeF &room) { return OVTextPagesForRoom(text, room, progress); });
}

OVContentPages::TextInsertion
OVContentPages::insertPagesFromPlainText(DocumentPagesContext &document, const DocumentSettingsContext &settings,
                                         const DocumentImposition &imposition, const QString &text, const QFont &font,
                                         int index, const OVTextPaginationProgress &progress)
{
    return insertTextPages(document, settings, imposition, index,
                           [&](const QSizeF &room) { return OVPlainTextPagesForRoom(text, font, room, progress); });
}

OVContentPages::TextInsertion
OVContentPages::insertTextPages(DocumentPagesContext &document, const DocumentSettingsContext &settings,
                                const DocumentImposition &imposition, int index,
                                const std::function<OVTextPages(const QSizeF &room)> &paginate)
{
    TextInsertion insertion;
    const QSizeF sheet = imposition.sheetSize();
    const QRectF margins = settings.settings().sheetMarginsOdd;
    // The margins rectangle holds four insets: x is left, y top, width right and height bottom. A
    // 612 by 792 sheet with margins 72, 72, 36, 36 leaves 504 by 684 for text.
    const QRectF textArea(margins.x(), margins.y(), sheet.width() - (margins.x() + margins.width()),
                          sheet.height() - (margins.y() + margins.height()));
    if (textArea.width() <= 0 || textArea.height() <= 0) {
        insertion.errorMessage = tr("The sheet margins leave no room for text on a sheet of %1 by %2 points.")
                                     .arg(sheet.width())
                                     .arg(sheet.height());
        return insertion;
    }
    OVTextPages text = paginate(textArea.size());
    // Tested before the master document is touched, so cancelling leaves it unchanged.
    if (text.cancelled) {
        insertion.cancelled = true;
        return insertion;
    }
    // Empty text still gives one page, with an empty text box on it.
    if (text.parts.isEmpty())
        text.parts.append(std::make_shared<QTextDocument>());
    const QList<std::shared_ptr<OVPDFPage>> pages = OVNewPages::blankPages(int(text.parts.size()), sheet);
    OVPDFDocument &master = document.masterPDFDocument();
    // A negative index inserts at the front and one past the end appends.
    const int at = std::clamp(index, 0, master.pageCount());
    // Going backwards with a fixed index keeps the reading order, as each insertion pushes the
    // later parts on: three parts inserted at 4 as 2, 1, 0 end up as 0, 1, 2 on pages 4 to 6.
    for (qsizetype i = pages.size() - 1; i >= 0; --i) {
        auto box = std::make_shared<OVTextBox>(pages[i].get(), textArea, *text.parts[i]);
        box->setFixedSize(true);
        box->setLocked(true);
        pages[i]->addShape(box);
        master.insertPageAtIndex(pages[i], at);
    }
    insertion.pageCount = int(pages.size());
    insertion.cut = text.cut;
    return insertion;
}
