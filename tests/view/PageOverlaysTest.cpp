/*
 * Draws the overlays of a page into an image and checks single pixels, then checks the functions
 * that compute labels and box frames without painting. Page space has its origin at the bottom
 * left with y upwards, while image rows count from the top, so a page height y is looked up at row
 * 792 - y. At pixel ratio 2 every image coordinate doubles, but the painter keeps working in page
 * units.
 */
#include "EditingViewFixtures.h"

#include "view/OVObjectSelection.h"
#include "view/OVPageOverlays.h"

#include <QImage>
#include <QPainter>

using namespace OVPageOverlays;

namespace {

// The page (612 × 792) drawn at zoom 1 into an image at ratio, the painter
// in page space as the view's drawing hooks give it.
QImage drawn(const OVPDFPage &page, const OVOverlayState &state, double ratio)
{
    QImage image(int(612 * ratio), int(792 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the origin to the bottom edge and flips y, so that page coordinates can be drawn as
    // they are. The order counts: scaling first would turn the shift round and move the page out
    // of the image.
    painter.translate(0, 792);
    painter.scale(1, -1);
    drawOverlays(&painter, page, PDFDisplayBox::Crop, state);
    return image;
}

// The non-white pixels of row y from x on, rightwards.
int runFrom(const QImage &image, int x, int y)
{
    // Stops at the right edge of the image, so a row coloured to its end gives a finite run.
    int run = 0;
    while (x + run < image.width() && image.pixelColor(x + run, y) != QColor(Qt::white))
        ++run;
    return run;
}

} // namespace

TEST(PageOverlays, HandlesMeasureSevenScreenPixelsAtEitherPixelRatio)
{
    EditingDocument doc;
    auto rect = doc.addShape(QRectF(100, 100, 200, 100));
    auto other = doc.addShape(QRectF(400, 300, 100, 100));
    OVObjectSelection selection;
    selection.setObjects({of(rect)});
    selection.setActive(of(rect));
    OVOverlayState state;
    state.viewMode = 2;
    state.selection = &selection;
    for (double ratio : {1.0, 2.0}) {
        const QImage image = drawn(*doc.page(), state, ratio);
        const auto px = [ratio](double v) { return int(std::lround(v * ratio)); };
        // The handle on the top-left corner (100, 200), 592 from the top: a
        // row through it below the marquee's top edge.
        const int row = px(592) + px(2);
        // The handle spans 3.5 to either side of the corner at x 100. At ratio 1 it starts at
        // 96.5, rounded to 97, and covers 97 to 103; at ratio 2 it starts at 193 and covers 14
        // pixels, 193 to 206. It thus keeps its size on screen.
        const int left = int(std::lround((100 - 3.5) * ratio));
        EXPECT_EQ(image.pixelColor(left - 1, row), QColor(Qt::white)) << ratio;
        EXPECT_EQ(runFrom(image, left, row), px(7)) << ratio;
        EXPECT_EQ(image.pixelColor(left, row), QColor(Qt::blue)) << ratio; // the active object's frame
        EXPECT_EQ(image.pixelColor(left + px(7) - 1, row), QColor(Qt::blue)) << ratio;
        // Two pixels in, past the blue frame, lies the handle's grey filling.
        EXPECT_EQ(image.pixelColor(left + 2, row), QColor(170, 170, 170)) << ratio;
        // Every shape has its red marquee; only the selected one handles.
        EXPECT_EQ(image.pixelColor(px(450), px(792 - 300)).red(), 255) << ratio;
        EXPECT_EQ(image.pixelColor(px(450), px(792 - 300)).green(), 0) << ratio;
        // Just above the top-left corner of the unselected shape. A handle there would cover this
        // pixel, while the marquee line runs below it.
        EXPECT_EQ(image.pixelColor(px(400), px(792 - 400) - px(2)), QColor(Qt::white)) << ratio;
        // Lines are one device pixel wide, without anti-aliasing.
        EXPECT_EQ(image.pixelColor(px(150), px(592) + 1), QColor(Qt::white)) << ratio;
        EXPECT_NE(image.pixelColor(px(150), px(592)), QColor(Qt::white)) << ratio;
    }
}

TEST(PageOverlays, AnnotationsHaveMagentaFramesAndHandlesOnlyWhenSelected)
{
    EditingDocument doc;
    auto selected = doc.addSquare(QRectF(100, 100, 100, 100));
    auto plain = doc.addSquare(QRectF(300, 100, 100, 100));
    OVObjectSelection selection;
    selection.setObjects({of(selected)});
    selection.setActive(of(selected));
    OVOverlayState state;
    state.viewMode = 1;
    state.selection = &selection;
    const QImage image = drawn(*doc.page(), state, 1);
    // The left edge of the unselected square, at half its height, shows the plain frame colour.
    EXPECT_EQ(image.pixelColor(300, 792 - 150), QColor(255, 0, 255));
    // The handle about x 200 starts at 196.5, rounded to 197. The row lies two pixels above its
    // middle, clear of the square's own edge corners.
    EXPECT_EQ(image.pixelColor(197, 792 - 148), QColor(Qt::blue)); // right middle handle of the selected one
    EXPECT_EQ(image.pixelColor(199, 792 - 148), QColor(170, 170, 170));
    // A handle about x 400 would cover 397 to 403, so its last pixel must be white here.
    EXPECT_EQ(image.pixelColor(403, 792 - 148), QColor(Qt::white)); // none beside the other
}

TEST(PageOverlays, AreaSelectionLabelsByBandSize)
{
    const QRectF box(0, 0, 612, 792);
    struct Case {
        QRectF band;
        QList<int> codes;
    };
    // Labels appear in pairs as the band grows: 1 and 4 need width, 2 and 8 need height. 18 and 24
    // depend on both: they show at 221 x 111 but not at 220 x 120, where the height alone is
    // larger.
    const Case cases[] = {
        {QRectF(72, 72, 150, 40), {}},
        {QRectF(72, 72, 161, 40), {1, 4}},
        {QRectF(72, 72, 150, 51), {2, 8}},
        {QRectF(72, 72, 221, 111), {1, 4, 2, 8, 18, 24}},
        {QRectF(72, 72, 220, 120), {1, 4, 2, 8}},
    };
    for (const Case &c : cases) {
        QList<int> codes;
        for (const InfoLabel &label : areaSelectionLabels(c.band, box, OVPointsUnit))
            codes.append(label.code);
        EXPECT_EQ(codes, c.codes) << c.band.width() << " x " << c.band.height();
    }
    const QList<InfoLabel> labels = areaSelectionLabels(QRectF(72, 100, 230, 120), box, OVCentimetersUnit);
    ASSERT_EQ(labels.size(), 6);
    // The first label gives the left margin: 72 points are one inch, hence 2.540 centimetres.
    EXPECT_EQ(labels.at(0).text, QStringLiteral("2.540 ") + OVShortUnitTypeString(OVCentimetersUnit));
    // The rectangle returned carries four margins, not an area: left 72, bottom 100, right 612 -
    // 302 = 310 and top 792 - 220 = 572.
    EXPECT_EQ(selectionMargins(QRectF(72, 100, 230, 120), box), QRectF(72, 100, 310, 572));
}

TEST(PageOverlays, LabelsSitWhereTheirCodeSays)
{
    const QRectF r(100, 100, 200, 100);
    const QSizeF text(40, 10);
    struct Case {
        int code;
        QPointF origin;
    };
    // Labels keep 8 points from the edge they belong to and are centred along it. For code 4 the x
    // is 300 - 8 - 40 = 252 and the y is 150 - 5 = 145; for code 2 the y is 200 - 8 - 10 = 182.
    // Codes 18 and 24 share the middle, 10 points below and above its centre line at 134 and 154,
    // leaving a gap between them.
    for (const Case &c : {Case{1, {108, 145}}, Case{2, {180, 182}}, Case{4, {252, 145}}, Case{8, {180, 108}},
                          Case{18, {180, 134}}, Case{24, {180, 154}}, Case{0, {180, 145}}})
        EXPECT_EQ(selectionInfoOrigin(c.code, r, text), c.origin) << c.code;
}

TEST(PageOverlays, BoxesAreFramedOnlyWhereTheyDiffer)
{
    EditingDocument doc;
    const std::shared_ptr<OVPDFPage> page = doc.page();
    EXPECT_TRUE(displayBoxFrames(*page, 0xF).isEmpty()); // every box is the media box
    page->setBoundsForBox(QRectF(10, 10, 500, 700), PDFDisplayBox::Crop);
    page->setBoundsForBox(QRectF(20, 20, 400, 600), PDFDisplayBox::Trim);
    const QList<BoxFrame> frames = displayBoxFrames(*page, 0xF);
    ASSERT_EQ(frames.size(), 2); // the bleed box is the crop box
    EXPECT_EQ(frames.at(0).color, QColor(Qt::red));
    EXPECT_EQ(frames.at(1).rect, QRectF(20, 20, 400, 600));
    // The mask narrows the boxes considered, so of the two frames above one is left.
    EXPECT_EQ(displayBoxFrames(*page, 0x4).size(), 1);
}
