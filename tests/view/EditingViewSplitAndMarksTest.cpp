/*
 * Checks cutting pages, marking annotations with drawn shapes, the limits of the zoom and the end
 * of page splitting. The split tests call the view or its page commands and then read the page
 * sizes or the mode; the marking test selects an annotation first, because the marks are made for
 * the selection. Each case that changes a document gets a new window, since page counts and undo
 * names would otherwise carry over.
 */
#include "EditingViewWindow.h"

#include "document/PageCommands.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"


namespace {

// Media boxes are in the page's own space, so the sizes do not swap width and height on a turned
// page.
QList<QSizeF> mediaSizesOfPages(EditingDocument &doc)
{
    QList<QSizeF> sizes;
    for (int i = 0; i < doc.master().pageCount(); ++i)
        sizes.append(doc.page(i)->boundsForBox(PDFDisplayBox::Media).size());
    return sizes;
}

} // namespace

// The split point is in the page's own space; the line shows vertical or
// level as asked, so on a page turned a quarter a vertical line cuts across
// the page's own height, where it shows.
TEST(EditingViewSplit, TheCutIsWhereTheLineShowsOnAnyTurnAndNoPointSplitsNothing)
{
    // Cutting at (100, 300) gives widths of 100 and 612 - 100 = 512, or heights of 792 - 300 = 492
    // and 300, the upper piece first. The whole size at the end is the second page, untouched.
    const QSizeF whole(612, 792);
    const QList<QSizeF> cutAtX{{100, 792}, {512, 792}, whole}, cutAtY{{612, 492}, {612, 300}, whole};
    const struct {
        int rotation;
        bool vertical;
        QList<QSizeF> sizes;
    } cases[] = {{0, true, cutAtX}, {0, false, cutAtY}, {90, true, cutAtY}, {270, false, cutAtX}};
    for (const auto &c : cases) {
        EditingViewWindow window;
        window.doc.page(0)->setRotation(c.rotation);
        window.view.setVerticalSplit(c.vertical);
        window.view.splitPage(window.doc.page(0), QPointF(100, 300), false);
        EXPECT_EQ(mediaSizesOfPages(window.doc), c.sizes) << c.rotation << c.vertical;
        // After the cut, the page at index 2 is the former second page. A split at (0, 0) must
        // leave it whole, so the count stays at three.
        window.view.splitPage(window.doc.page(2), QPointF(0, 0), false);
        EXPECT_EQ(window.doc.master().pageCount(), 3);
    }
}

// The underline runs 1 point below the link, from (100, 199) to (150, 199); for a line the last
// two numbers of shapeBounds are its end point, not a size. The box stands 2 points out on each
// side: 100 - 2 = 98, 50 + 4 = 54.
TEST(EditingViewMarks, LinksAndTextFieldsGetLinesFramesAndBoxes)
{
    using M = OVPDFView::Marking;
    const struct {
        const char *name;
        bool link;
        M marking;
        QRectF annotation;
        QRectF shapeBounds;
        QColor colour;
        const char *undoName;
    } cases[] = {
        {"underlined link", true, M::Underline, QRectF(100, 200, 50, 12), QRectF(100, 199, 150, 199), Qt::blue,
         "Add Line"},
        {"boxed link", true, M::Box, QRectF(100, 200, 50, 12), QRectF(98, 198, 54, 16), Qt::blue, "Add Rectangle"},
        {"framed field", false, M::BottomRight, QRectF(10, 20, 30, 40), QRectF(), QColor(), "Add Polyline"},
    };
    for (const auto &c : cases) {
        EditingViewWindow window;
        std::shared_ptr<PDFAnnotation> annotation;
        if (c.link)
            annotation = std::make_shared<PDFAnnotationLink>(c.annotation);
        else
            annotation = std::make_shared<PDFAnnotationTextWidget>(c.annotation);
        window.doc.page()->addAnnotation(annotation);
        window.view.setViewMode(1);
        window.view.setSelectedObjects({of(annotation)});
        // A polyline on no page supplies the default stroke colour, which the field's frame must
        // keep while the link marks are blue.
        const QColor defaultColour = OVPolyLine(nullptr).strokeColor();
        window.view.markSelectedAnnotations(c.marking);
        ASSERT_EQ(window.doc.page()->pageObjects().size(), 1u) << c.name;
        auto shape = std::dynamic_pointer_cast<OVShape>(window.doc.page()->pageObjects().first());
        // For the field at (10, 20) sized 30 by 40, the line runs 1 point below it and 2 points
        // right of it, at x = 42, and stops at y = 58, 2 points short of its top. The row's
        // shapeBounds and colour are not read here.
        if (auto polyLine = std::dynamic_pointer_cast<OVPolyLine>(shape)) {
            EXPECT_EQ(polyLine->numberOfPoints(), 3) << c.name;
            EXPECT_EQ(polyLine->pointAtIndex(0), QPointF(10, 19)) << c.name;
            EXPECT_EQ(polyLine->pointAtIndex(1), QPointF(42, 19)) << c.name;
            EXPECT_EQ(polyLine->pointAtIndex(2), QPointF(42, 58)) << c.name;
            EXPECT_EQ(shape->strokeColor(), defaultColour) << c.name;
        } else {
            EXPECT_EQ(shape->bounds(), c.shapeBounds) << c.name;
            EXPECT_EQ(shape->strokeColor(), c.colour) << c.name;
        }
        EXPECT_EQ(window.doc.undoManager().undoActionName(), c.undoName) << c.name;
    }
}

// The scale factor is a ratio: 100 stands for ten thousand percent and 0.05 for five. Requests
// outside are moved to the nearer limit, those inside are kept exactly.
TEST(EditingViewZoom, StaysWithinFivePercentAndTenThousand)
{
    EditingViewWindow window;
    const struct {
        double asked, got;
    } cases[] = {{200, 100}, {0.01, 0.05}, {50, 50}, {0.07, 0.07}};
    for (const auto &c : cases) {
        window.view.setScaleFactor(c.asked);
        EXPECT_DOUBLE_EQ(window.view.scaleFactor(), c.got) << c.asked;
    }
}

// Pages split or merged away end the splitting under way, whoever asked.
TEST(EditingViewSplit, SplittingOrMergingPagesLeavesPageSplitting)
{
    // The first change goes through the view, the second straight to the page commands, so leaving
    // the mode cannot hang on the view's own split call.
    const std::function<void(EditingViewWindow &)> changes[] = {
        [](EditingViewWindow &window) { window.view.splitPage(window.doc.page(0), QPointF(100, 300), false); },
        [](EditingViewWindow &window) {
            window.view.pageCommands()->mergePagesWithIndexes({0, 1}, PageCommands::MergeLayout::Vertical);
        },
    };
    for (const auto &change : changes) {
        EditingViewWindow window;
        window.view.setViewMode(OVEditingView::PageSplitting);
        change(window);
        EXPECT_EQ(window.view.viewMode(), OVEditingView::Browse);
    }
}
