/*
 * Checks by pixel colour that a document window paints paper, grid and page label from its own
 * document's settings. Defaults are registered in a temporary file, a document is made from them
 * and shown, and then shown() grabs the view while pixelsOf() counts matching pixels in the page
 * or in the strip where the label belongs. The order matters: the defaults are changed only after
 * the document exists, then the document's settings, and last the label is undone.
 */
#include "app/DocumentWindow.h"
#include "document/OVDocumentSetting.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFPageRenderCache.h"
#include "platform/ui/PDFView.h"
#include "support/OpenedOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The view's pixels once every tile it shows has arrived.
QImage shown(PDFView &view)
{
    // Grabbing paints the view, so it comes before isRendering() is first asked. Each pass grabs
    // again after handling events, so the image returned is from after the last wait. The loop has
    // no time limit of its own.
    QCoreApplication::processEvents();
    QImage image = view.viewport()->grab().toImage();
    while (view.renderCache().isRendering()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        image = view.viewport()->grab().toImage();
    }
    return image;
}

// Counts the pixels of the area that match; a bool adds 0 or 1. QRect's right and bottom are the
// last column and row inside it, hence <=. The area must lie within the image.
int pixelsOf(const QImage &image, const QRect &area, const std::function<bool(QColor)> &matches)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += matches(image.pixelColor(x, y));
    }
    return count;
}

// The window draws its pages through the layers of its own document: paper,
// grid and page label as the defaults were when the document was made, then
// as the document's settings change; later changes of the defaults are for
// documents made after.
TEST(DocumentWindowPageLayers, PaperGridAndLabelFollowTheDocumentsSettings)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("layers.defaults"));
    // Yellow paper and a blue grid are told apart from the dark text by colour alone.
    defaults.registerDefaults({{"PaperColor", UserDefaults::dataFromColor(QColor(255, 255, 0))},
                               {"GridSize", "{72, 72}"},
                               {"GridStepsHorizontal", 1},
                               {"GridStepsVertical", 1},
                               {"GridSizeColor", UserDefaults::dataFromColor(Qt::blue)},
                               {"PageLabelVerticalMargin", 20.0},
                               {"PageLabelOpacity", 1.0},
                               {"PageLabelOddPagesJustification", 2}});
    DocumentWindow window(openedOrvelDocument(PDFFixtures::textPDF(1, QSizeF(300, 300)), defaults), QString());
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    PDFView &view = *window.pdfView();
    PDFOrvelDocument &document = *window.document();
    EXPECT_EQ(document.masterPDFDocument().delegate(), &document);
    // toAlignedRect() rounds outwards to whole pixels; the inset of 2 drops edge pixels that may
    // mix with the surroundings.
    const QRect page = view.pageRectInView(document.masterPDFDocument().pageAtIndex(0).get())
                           .toAlignedRect()
                           .adjusted(2, 2, -2, -2);
    ASSERT_FALSE(page.isEmpty());
    // The middle third of the page's lowest fifth. For a page of 300 by 300 pixels at the origin
    // it spans x 99 to 198 and y 239 to 298.
    const QRect bottomCentre(page.center().x() - page.width() / 6, page.bottom() - page.height() / 5, page.width() / 3,
                             page.height() / 5);
    auto isBlue = [](QColor color) { return color.blue() > 200 && color.red() < 80 && color.green() < 80; };
    // Pure blue has a grey value of 39, below the limit of 80, so grid pixels must be ruled out or
    // they would count as text.
    auto isDark = [&](QColor color) { return qGray(color.rgb()) < 80 && !isBlue(color); };
    auto isPaper = [](QColor color) { return color == QColor(255, 255, 0); };

    QImage image = shown(view);
    EXPECT_GT(pixelsOf(image, page, isPaper), page.width() * page.height() / 2);
    EXPECT_GT(pixelsOf(image, page, isDark), 100) << "the page's content over the paper";
    EXPECT_EQ(pixelsOf(image, page, isBlue), 0);
    EXPECT_EQ(pixelsOf(image, bottomCentre, isDark), 0);

    defaults.setObjectForKey(true, "ShowGrid");
    defaults.setObjectForKey(2, "pageLabelMode");
    defaults.setObjectForKey(UserDefaults::dataFromColor(Qt::white), "PaperColor");
    image = shown(view);
    EXPECT_EQ(pixelsOf(image, page, isBlue), 0) << "the defaults changed after the document was made";
    EXPECT_GT(pixelsOf(image, page, isPaper), page.width() * page.height() / 2);

    // The grid is set directly and the label through an undoable step, so the single undo further
    // down takes back the label only.
    document.settings().showGrid = true;
    document.undoableSetSetting(OVDocumentSetting::PageLabelMode, 2u);
    image = shown(view);
    // More blue than one vertical line, a pixel wide and as high as the page, would give.
    EXPECT_GT(pixelsOf(image, page, isBlue), page.height());
    EXPECT_GT(pixelsOf(image, bottomCentre, isDark), 10);

    // Undoing the label's setting draws the page without it again.
    QCoreApplication::processEvents();
    document.undoManager().undo();
    image = shown(view);
    EXPECT_EQ(pixelsOf(image, bottomCentre, isDark), 0);
}

} // namespace
