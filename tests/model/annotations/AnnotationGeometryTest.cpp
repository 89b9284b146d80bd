/*
 * Checks how annotations take new bounds, centre on their page and ask for redrawing, and where
 * the index badge lands. A typical test puts an annotation on the page of a fresh
 * AnnotatedDocument, calls one undoable function and compares the result with values worked out by
 * hand. Where redrawing matters, a PostedNotifications listener is set up once the annotation is
 * ready, so the rectangle it reports belongs to the call under test.
 */
#include "AnnotatedDocument.h"

#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_IndexBadge.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFBorder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(AnnotationBounds, TheSameBoundsMakeNoStepAndPostNothing)
{
    AnnotatedDocument document;
    const auto annotation = document.add<PDFAnnotationSquare>(QRectF(10, 20, 30, 40));
    PostedNotifications posted(document.services);
    undoableSetBounds(annotation, QRectF(10, 20, 30, 40));
    EXPECT_FALSE(document.services.undo.canUndo());
    EXPECT_TRUE(posted.posted.empty());
    EXPECT_FALSE(document.document->isDirty());

    // The height alone differs, by a millionth, so the test for unchanged bounds must not round to
    // pixels; a coarse comparison would lose the undo step.
    undoableSetBounds(annotation, QRectF(10, 20, 30, 40.000001));
    EXPECT_TRUE(document.services.undo.canUndo()) << "the smallest move is a move";
}

TEST(AnnotationBounds, AMoveRedrawsBothPlacesWithItsMargins)
{
    const struct {
        float scale;
        double borderWidth; // 0: no border
        // Both the old and the new place must be repainted. At scale 1 the union grows by 4 to (6,
        // 16)-(64, 64), then by 1 + 7 to (-2, 8)-(72, 72), which is 74 by 64. The 4 and the 7
        // shrink as the scale grows, but the border's share does not.
        QRectF expected;
    } cases[] = {
        // union (10, 20)-(60, 60), outset by 4, then by ceil(0.5) + 7.
        {1, 0, QRectF(-2, 8, 74, 64)},
        // outset by 4/2, then by ceil(1.5) + 7/2.
        {2, 3, QRectF(2.5, 12.5, 65, 55)},
    };
    for (const auto &c : cases) {
        AnnotatedDocument document;
        document.services.scale = c.scale;
        const auto annotation = document.add<PDFAnnotationSquare>(QRectF(10, 20, 30, 20));
        annotation->setBorder(nullptr);
        if (c.borderWidth > 0) {
            annotation->setBorder(std::make_shared<PDFBorder>());
            annotation->border()->setLineWidth(c.borderWidth);
        }
        PostedNotifications posted(document.services);
        undoableSetBounds(annotation, QRectF(30, 40, 30, 20));
        EXPECT_EQ(posted.lastRect(), c.expected) << "scale " << c.scale;
        EXPECT_TRUE(document.document->isDirty());
        document.services.undo.undo();
        EXPECT_EQ(annotation->bounds(), QRectF(10, 20, 30, 20));
    }
}

TEST(AnnotationBounds, ARedisplayGrowsByTheBorderAndTheViewMargin)
{
    const struct {
        float scale;
        double borderWidth;
        // The bounds stay put here, so the outset by 4 that a move adds is absent: 8 is ceil(0.5)
        // + 7, and 5.5 is ceil(1.5) + 7/2. Scale 0 must not reach the division.
        double margin;
    } cases[] = {{1, 0, 8}, {2, 3, 5.5}, {0, 0, 8} /* no view: as at scale 1 */};
    for (const auto &c : cases) {
        AnnotatedDocument document;
        document.services.scale = c.scale;
        const auto annotation = document.add<PDFAnnotationSquare>(QRectF(10, 20, 30, 20));
        annotation->setBorder(nullptr);
        if (c.borderWidth > 0) {
            annotation->setBorder(std::make_shared<PDFBorder>());
            annotation->border()->setLineWidth(c.borderWidth);
        }
        PostedNotifications posted(document.services);
        undoableSetColor(annotation, Qt::red);
        EXPECT_EQ(posted.lastRect(), QRectF(10, 20, 30, 20).adjusted(-c.margin, -c.margin, c.margin, c.margin));
    }
}

TEST(AnnotationBounds, ALineKeepsItsEndsInsideItsNewBounds)
{
    const struct {
        QPointF start, end;
        double borderWidth; // 0: no border
        QRectF bounds;
        // An end that still fits keeps its place relative to the bounds. One that does not is
        // replaced whole: the start goes to the inset near corner, the end to the inset far
        // corner. In the third row x = 60 is already outside a width of 60, so y changes too, with
        // ceil(4.4) = 5 giving (55, 25).
        QPointF expectedStart, expectedEnd;
    } cases[] = {
        {{5, 5}, {90, 40}, 1, {0, 0, 60, 30}, {5, 5}, {57, 27}},     // ceil(2.2) = 3
        {{70, 45}, {5, 5}, 0, {0, 0, 60, 30}, {1, 1}, {5, 5}},       // no border: 1
        {{5, 5}, {60, 10}, 2, {0, 0, 60, 30}, {5, 5}, {55, 25}},     // the right edge is outside
        {{5, 5}, {50, 20}, 1, {300, 300, 60, 30}, {5, 5}, {50, 20}}, // a move keeps relative ends
    };
    for (const auto &c : cases) {
        AnnotatedDocument document;
        const auto line = document.add<PDFAnnotationLine>(QRectF(0, 0, 100, 50));
        line->setBorder(nullptr);
        if (c.borderWidth > 0) {
            line->setBorder(std::make_shared<PDFBorder>());
            line->border()->setLineWidth(c.borderWidth);
        }
        line->setStartPoint(c.start);
        line->setEndPoint(c.end);
        document.step(QStringLiteral("Resize"), [&] { undoableSetBounds(line, c.bounds); });
        EXPECT_EQ(line->startPoint(), c.expectedStart);
        EXPECT_EQ(line->endPoint(), c.expectedEnd);
        document.services.undo.undo();
        EXPECT_EQ(line->endPoint(), c.end) << "one step";
        EXPECT_EQ(line->bounds(), QRectF(0, 0, 100, 50));
    }
}

TEST(AnnotationBounds, CentringUsesTheMediaBoxWhereverItLies)
{
    const struct {
        QRectF media;
        bool vertically;
        // The origin is the media box's centre less half the size: for (-50, -60, 100, 80) the
        // centre is (0, -20), which gives (-20, -30). Horizontal centring leaves y at 7.
        QRectF expected;
    } cases[] = {
        {{0, 0, 400, 300}, true, {180, 140, 40, 20}},
        {{100, 200, 400, 300}, true, {280, 340, 40, 20}},
        {{100, 200, 400, 300}, false, {280, 7, 40, 20}},
        {{-50, -60, 100, 80}, true, {-20, -30, 40, 20}},
    };
    for (const auto &c : cases) {
        AnnotatedDocument document;
        document.page->setBoundsForBox(c.media, PDFDisplayBox::Media);
        const auto annotation = document.add<PDFAnnotationSquare>(QRectF(3, 7, 40, 20));
        if (c.vertically)
            undoableCenterOnPage(annotation);
        else
            undoableCenterOnPageHorizontally(annotation);
        EXPECT_EQ(annotation->bounds(), c.expected) << "media " << c.media.x() << "," << c.media.y();
    }
}

TEST(AnnotationBounds, GeometryAndPageIndexReadTheAnnotation)
{
    AnnotatedDocument document;
    const auto annotation = std::make_shared<PDFAnnotationSquare>(QRectF(10, 20, 30, 40));
    document.document->orvelPageAtIndex(1)->addAnnotation(annotation);
    EXPECT_EQ(pageIndex(*annotation), 1);
    EXPECT_EQ(width(*annotation), 30);
    EXPECT_EQ(height(*annotation), 40);
    EXPECT_EQ(bottomLeft(*annotation), QPointF(10, 20));
    // Page space has y pointing up, so the top edge is y + height = 60; QRectF's own topRight()
    // would answer 20 for y.
    EXPECT_EQ(topRight(*annotation), QPointF(40, 60));
    EXPECT_EQ(horizontalCenter(*annotation), 25);
    EXPECT_EQ(verticalCenter(*annotation), 40);
}

TEST(AnnotationIndexBadge, NumbersTheStackingOrderAndSitsOnTheCentre)
{
    AnnotatedDocument document;
    document.add<PDFAnnotationSquare>();
    document.add<PDFAnnotationSquare>();
    const auto third = document.add<PDFAnnotationSquare>(QRectF(40, 60, 20, 10));
    EXPECT_EQ(indexOnPage(*third), 2);
    EXPECT_EQ(indexLabelString(*third).text, QStringLiteral("2"));
    EXPECT_EQ(indexLabelBoundsForSize(*third, QSizeF(6, 4)), QRectF(47, 63, 6, 4));
    EXPECT_EQ(indexLabelBounds(*third).center(), QPointF(50, 65));
    EXPECT_EQ(indexOnPage(PDFAnnotationSquare()), OVNotFound);

    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Flips the image into page space, so page height 65 is found at image row 35.
    painter.translate(0, 100);
    painter.scale(1, -1);
    drawIndexLabelInView(&painter, *third);
    painter.end();
    EXPECT_EQ(image.pixelColor(47, 100 - 65).red(), 255) << "yellow at the centre";
    // White has full red as well, so the low blue value is what tells the yellow label from the
    // background.
    EXPECT_LT(image.pixelColor(47, 100 - 65).blue(), 100);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << "nothing far off";
}
