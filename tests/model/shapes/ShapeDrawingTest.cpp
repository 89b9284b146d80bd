/*
 * Checks what shapes and lines paint by drawing them into a 200 by 200 image and comparing the
 * colour of single pixels. Points are given in user space with y upwards, and pixelAt turns them
 * into image positions. Drawing is not smoothed, so opaque colours can be compared exactly. The
 * last test paints line ends, an oval and a polygon into a PDF, looks for path operators in its
 * content stream, and renders it again to compare a few colours.
 */
#include "support/ExternalPDFTools.h"

#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "ShapeDrawingSupport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Every end shape is probed on this one level line from x 20 to x 180. Changing its width or scale
// moves the shapes away from the points listed in endProbes.
std::shared_ptr<OVLine> lineWithEnd(quint32 type)
{
    auto line = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({20, 100}, {180, 100}));
    line->setLineWidth(3);
    line->setEndShapeType(type);
    line->setEndShapeScale(3);
    line->setEndShapeFillColor(Qt::red);
    return line;
}

// Where each end shape shows, for a line pointing right to (180, 100) with
// scale 3 and width 3.
struct EndProbe {
    quint32 type;
    QPointF point;
    QColor color;
};

const std::vector<EndProbe> &endProbes()
{
    // Some types have two probes, often one inside the shape and one just outside, because a
    // single hit could not tell a circle from a square or a curved back from a straight one.
    static const std::vector<EndProbe> probes = {
        {OVLineEndClosedArrow, {165, 100}, Qt::red},
        {OVLineEndDoubleClosedArrow, {142, 100}, Qt::red},
        {OVLineEndBarClosedArrow, {180, 110}, Qt::black},
        {OVLineEndBarClosedArrow, {165, 100}, Qt::red},
        {OVLineEndCurvedArrow, {172, 100}, Qt::red},
        {OVLineEndCurvedArrow, {157, 107}, Qt::white}, // behind the concave back
        {OVLineEndBarCurvedArrow, {180, 111}, Qt::black},
        {OVLineEndBar, {180, 110}, Qt::black},
        {OVLineEndBar, {170, 100}, Qt::black}, // the segment runs to the end
        {OVLineEndOpenArrow, {168, 106}, Qt::black},
        {OVLineEndDoubleOpenArrow, {144, 106}, Qt::black},
        {OVLineEndBarOpenArrow, {180, 110}, Qt::black},
        {OVLineEndCircle, {168, 106}, Qt::red},
        {OVLineEndCircle, {157, 111}, Qt::white},
        {OVLineEndSquare, {160, 106}, Qt::red},
        {12, {170, 100}, Qt::white}, // draws nothing, shortens the segment
        {OVLineEndNone, {179, 100}, Qt::black},
    };
    return probes;
}

} // namespace

TEST(ShapeDrawing, StrokeAndFillFollowTheirSwitchesAndTheOpacity)
{
    OVRectangle shape(nullptr, QRectF(50, 50, 100, 100));
    shape.setLineWidth(4);
    shape.setFillColor(Qt::blue);
    shape.setDrawsFill(true);
    shape.setStrokeStyle(0);
    EXPECT_EQ(pixelAt(drawn(shape), 100, 100), QColor(Qt::blue));
    // The pixel at x 50 is the first one inside the frame, where a stroke 4 wide would cover x 48
    // to 52.
    EXPECT_EQ(pixelAt(drawn(shape), 50, 100), QColor(Qt::blue)) << "no stroke over the edge";
    shape.setDrawsFill(false);
    const QImage nothing = drawn(shape);
    EXPECT_EQ(pixelAt(nothing, 100, 100), QColor(Qt::white));
    EXPECT_EQ(pixelAt(nothing, 50, 100), QColor(Qt::white));

    shape.setStrokeStyle(1);
    EXPECT_EQ(pixelAt(drawn(shape), 50, 100), QColor(Qt::black));
    shape.setDrawsFill(true);
    shape.setFillColor(QColor::fromRgbF(0, 0, 1, 0.8f));
    shape.setOpacity(0.5f);
    // On a transparent ground a pixel's alpha is that of the shape alone. The fill gives 0.8 * 0.5
    // = 0.4. The pixel at x 49 lies outside the frame but under the stroke, so it shows the
    // opacity of 0.5 without any fill below it.
    const QImage faint = drawn(shape, Qt::transparent);
    EXPECT_NEAR(pixelAt(faint, 100, 100).alphaF(), 0.4, 0.01);
    EXPECT_NEAR(pixelAt(faint, 49, 100).alphaF(), 0.5, 0.01);
}

TEST(ShapeDrawing, DashesAreWholeNumbersScaledByTheLinkedWidth)
{
    struct Case {
        QList<double> pattern;
        float width;
        bool linked;
        QList<double> lengths;
    };
    // Each length is cut to a whole number before it is scaled: 2.7 becomes 2 and then 4 at width
    // 2, where scaling first would give 5. A linked width of 0 leaves the pattern as it is, since
    // multiplying would remove the dashes.
    for (const Case &c : {
             Case{{5, 2}, 3, true, {15, 6}},
             Case{{5, 2}, 3, false, {5, 2}},
             Case{{5, 2}, 0, true, {5, 2}},
             Case{{2.7, 1}, 2, true, {4, 2}},
         }) {
        OVRectangle shape;
        shape.setDashPattern(c.pattern);
        shape.setLineWidth(c.width);
        shape.setLinkStrokePatternToLineWidth(c.linked);
        EXPECT_EQ(shape.dashLengths(), c.lengths) << c.width << " " << c.linked;
    }
    // Equal addresses show that the list is shared and not built anew for each call.
    EXPECT_EQ(&OVShape::dashPatterns(), &OVShape::dashPatterns());
    EXPECT_EQ(OVShape::dashPatterns().size(), 6);
    EXPECT_EQ(OVShape::dashPatterns().at(5), QList<double>({5, 2, 2, 2}));

    // The bottom edge runs right from the frame's origin: 15 on, 6 off.
    OVRectangle shape(nullptr, QRectF(20, 20, 150, 100));
    shape.setLineWidth(3);
    shape.setDashPattern({5, 2});
    const QImage dashed = drawn(shape);
    // The dashes cover x 20 to 35 and 41 to 56 with a gap between them, so 27 and 48 are black and
    // 38 is white.
    EXPECT_EQ(pixelAt(dashed, 27, 20), QColor(Qt::black));
    EXPECT_EQ(pixelAt(dashed, 38, 20), QColor(Qt::white));
    EXPECT_EQ(pixelAt(dashed, 48, 20), QColor(Qt::black));
    // The phase is not scaled by the width: 7 along the edge plus 12 is 19, inside the gap from 15
    // to 21. Scaled to 36 it would give 43, which is 1 into a dash.
    shape.setStrokePatternPhase(12);
    EXPECT_EQ(pixelAt(drawn(shape), 27, 20), QColor(Qt::white)) << "the phase shifts the dashes";
}

TEST(ShapeDrawing, TheBlendModeAppliesToTheFillOnly)
{
    struct Case {
        int mode;
        QColor fill;
    };
    // Blue over red.
    for (const Case &c : {Case{0, Qt::blue}, Case{1, Qt::black}, Case{5, Qt::magenta}, Case{14, Qt::blue}}) {
        OVRectangle shape(nullptr, QRectF(50, 50, 100, 100));
        shape.setLineWidth(6);
        shape.setDrawsFill(true);
        shape.setFillColor(Qt::blue);
        shape.setStrokeColor(Qt::green);
        shape.setFillBlendMode(c.mode);
        const QImage image = drawn(shape, Qt::red);
        EXPECT_EQ(pixelAt(image, 100, 100), c.fill) << c.mode;
        EXPECT_EQ(pixelAt(image, 50, 100), QColor(Qt::green)) << c.mode;
    }
}

TEST(ShapeDrawing, CalloutsDrawALeaderEndingInACurvedArrow)
{
    OVRectangle shape(nullptr, QRectF(20, 30, 20, 10));
    shape.setLineWidth(1);
    shape.setHasCallout(true);
    shape.setHasCalloutKnee(true);
    shape.setCalloutEnd(QPointF(5, 5));
    shape.setCalloutKnee(QPointF(30, 20));
    // Called once the end and the knee are in place, and it must leave both where they were put.
    // The leader then runs from the bottom edge at (30, 30) down to (30, 20) and on to (5, 5).
    shape.setupCallout();
    // Four pixels a point, for a look at the small arrow.
    const QImage image = drawn([&](QPainter &painter) {
        // This scale comes on top of the one in drawn, so the canvas shows only 50 units each way
        // and probes must multiply their coordinates by 4.
        painter.scale(4, 4);
        shape.drawWithBox(&painter, PDFDisplayBox::Media);
    });
    const auto at = [&](double x, double y) { return pixelAt(image, 4 * x, 4 * y); };
    EXPECT_EQ(at(30, 25), QColor(Qt::black)) << "from the frame to the knee";
    EXPECT_EQ(at(17.5, 12.5), QColor(Qt::black)) << "from the knee to the end";
    // 4.9 along the leader from its end and 2.1 across it: inside the arrow,
    // filled with the stroke colour, but off the leader's own stroke.
    EXPECT_EQ(at(8.125, 9.375), QColor(Qt::black)) << "the arrow";
    // About 13.7 along the leader and 2.8 across it, while the leader's stroke of width 1 reaches
    // only 0.5 to each side.
    EXPECT_EQ(at(15.3, 14.5), QColor(Qt::white)) << "beside the leader, past the arrow";
}

TEST(LineDrawing, EachEndShapeShowsWhereItShould)
{
    for (const EndProbe &probe : endProbes()) {
        const QImage image = drawn(*lineWithEnd(probe.type));
        EXPECT_EQ(pixelAt(image, probe.point.x(), probe.point.y()), probe.color)
            << "type " << probe.type << " at " << probe.point.x() << "," << probe.point.y();
    }

    // The start's shape points the other way.
    auto line = lineWithEnd(OVLineEndNone);
    line->setStartShapeType(OVLineEndClosedArrow);
    line->setStartShapeScale(3);
    line->setStartShapeFillColor(Qt::red);
    // 15 in from the start at x 20, mirroring the probe at 165, which is 15 in from the end at
    // 180.
    EXPECT_EQ(pixelAt(drawn(*line), 35, 100), QColor(Qt::red));

    // Without a stroke style the segment is still drawn, the ends only filled.
    line->setStrokeStyle(0);
    // With a transparent fill only the arrow's outline can colour the probe at (32, 105), so it
    // shows whether the ends are stroked.
    line->setStartShapeFillColor(Qt::transparent);
    const QImage unstroked = drawn(*line);
    EXPECT_EQ(pixelAt(unstroked, 100, 100), QColor(Qt::black));
    EXPECT_EQ(pixelAt(unstroked, 32, 105), QColor(Qt::white));
    line->setStrokeStyle(1);
    EXPECT_EQ(pixelAt(drawn(*line), 32, 105), QColor(Qt::black));
}

TEST(LineDrawing, AFilledLineShowsItsFillInTheGapsOfItsDashes)
{
    auto line = lineWithEnd(OVLineEndNone);
    // Linked to the width of 3, the dashes are 6 on and 6 off: black from x 20 to 26, then a gap
    // to 32 where the fill shows.
    line->setDashPattern({2, 2});
    line->setDrawsFill(true);
    line->setFillColor(Qt::yellow);
    const QImage image = drawn(*line);
    EXPECT_EQ(pixelAt(image, 22, 100), QColor(Qt::black));
    EXPECT_EQ(pixelAt(image, 28, 100), QColor(Qt::yellow));
}

TEST(ShapeDrawing, PDFOutputKeepsEveryShapeAsVectorPaths)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Thirteen bands of 200 points are stacked on one page. A line type's number picks its
        // band, and band 12 holds the oval and the polygon.
        writer.setPageSize(QPageSize(QSizeF(canvasSize, canvasSize * 13), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        // At 72 dots an inch one painter unit is one point, so the shapes' coordinates are also
        // page coordinates.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.translate(0, canvasSize * 13);
        painter.scale(1, -1);
        for (quint32 type = OVLineEndNone; type <= OVLineEndSquare; ++type) {
            // Without the save and restore, each band's offset would add to the one before.
            painter.save();
            painter.translate(0, canvasSize * type);
            lineWithEnd(type)->drawWithBox(&painter, PDFDisplayBox::Media);
            painter.restore();
        }
        painter.translate(0, canvasSize * 12);
        OVOval oval(nullptr, QRectF(10, 10, 80, 60));
        oval.setDashPattern({3, 1});
        oval.setLineWidth(2);
        oval.drawWithBox(&painter, PDFDisplayBox::Media);
        OVPolygon polygon(nullptr, QRectF(100, 10, 80, 80), 5);
        polygon.setDrawsFill(true);
        polygon.setFillColor(Qt::red);
        polygon.drawWithBox(&painter, PDFDisplayBox::Media);
    }
    // Read only after the block above has ended, because the painter and the writer finish the
    // document when they are destroyed.
    const QByteArray pdf = buffer.data();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);

    // The qdf form leaves streams uncompressed, so the drawing operators can be searched as text.
    const ExternalPDFTools::Result qdf = ExternalPDFTools::run(
        QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                 QStringLiteral("%in"), QStringLiteral("-")},
        pdf);
    ASSERT_EQ(qdf.exitCode, 0) << qdf.output.toStdString();
    EXPECT_FALSE(qdf.output.contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))))
        << "no image XObject";
    const qsizetype contents = qdf.output.indexOf(QLatin1String("%% Contents for page 1"));
    ASSERT_GE(contents, 0);
    // Cutting out the page's own stream keeps matches in other objects from counting.
    const QString stream = qdf.output.mid(contents, qdf.output.indexOf(QLatin1String("endstream"), contents) - contents);
    // These move, draw lines and curves, fill, stroke and set dashes. The white space demanded on
    // both sides keeps m from matching inside cm.
    for (const char *op : {"m", "l", "c", "f", "S", "d"})
        EXPECT_TRUE(stream.contains(QRegularExpression(QStringLiteral("\\s%1\\s").arg(QLatin1String(op)))))
            << "path operator " << op;
    EXPECT_FALSE(stream.contains(QRegularExpression(QStringLiteral("\\sDo\\s")))) << "nothing placed as an object";

    // Another reader draws the ends where the screen does (type t's band
    // starts t * 200 points up the page).
    const QImage rendered = ExternalPDFTools::render(pdf);
    ASSERT_FALSE(rendered.isNull());
    EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 165, canvasSize * 1 + 100), QColor(Qt::red));
    EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 157, canvasSize * 4 + 107), QColor(Qt::white));
}
