/*
 * Checks the text form of rectangles, sizes and points in both directions. The writing tests pin
 * exact strings, the round-trip test gives written text straight back to the reader, and the
 * remaining tests feed the reader hand-made text, both well formed and broken. Rectangles read
 * from text are compared component by component as plain doubles.
 */
#include "platform/core/GeometryStrings.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>

namespace {

// Qt compares rectangles, sizes and points fuzzily; a round trip must be exact.
std::array<double, 4> components(const QRectF &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

TEST(GeometryStringsTest, writesTheBracedFormsWithShortestNumbers)
{
    EXPECT_EQ(stringFromRect(QRectF(0, 0, 612, 792)), "{{0, 0}, {612, 792}}");
    EXPECT_EQ(stringFromRect(QRectF(-10.25, 3, 0.1, 1e-7)), "{{-10.25, 3}, {0.1, 1e-07}}");
    EXPECT_EQ(stringFromSize(QSizeF(28.346, 28.346)), "{28.346, 28.346}");
    EXPECT_EQ(stringFromPoint(QPointF(1.5, -2)), "{1.5, -2}");
}

TEST(GeometryStringsTest, writesAFullStopWhateverTheLocale)
{
    // A default-made QLocale takes on the current default, so it has to be created before
    // setDefault. The default holds for the whole process and is put back before the check, so
    // later tests do not run in German.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = stringFromPoint(QPointF(1.5, 1234567.25));
    QLocale::setDefault(previous);
    EXPECT_EQ(text, "{1.5, 1234567.25}");
}

TEST(GeometryStringsTest, everyValueReadsBackExactly)
{
    // 1/3 needs sixteen digits and 5e-324 is the smallest denormal, so a writer with a fixed,
    // shorter precision fails here.
    const double awkward[] = {0.1, 1.0 / 3.0, -0.0, 1e300, -5e-324, 28.346, 612, 72.0000001};
    for (double a : awkward) {
        for (double b : {0.2, -7.5, a}) {
            const QRectF rect(a, b, b, a);
            EXPECT_EQ(components(rectFromString(stringFromRect(rect))), components(rect))
                << stringFromRect(rect).toStdString();
            const QSizeF size = sizeFromString(stringFromSize(QSizeF(a, b)));
            EXPECT_TRUE(size.width() == a && size.height() == b);
            const QPointF point = pointFromString(stringFromPoint(QPointF(a, b)));
            EXPECT_TRUE(point.x() == a && point.y() == b);
        }
    }
}

TEST(GeometryStringsTest, readsAnyFloatTextLeniently)
{
    struct Case {
        const char *text;
        QRectF rect;
    };
    // The reader takes numbers in order, and missing ones become 0. In "1e" the 1 counts and the
    // bare exponent is dropped. 1e999 keeps its place as 0, while nan and inf are skipped, so 1
    // and 2 move to the front.
    const Case cases[] = {
        {"{{0, 0}, {612, 792}}", QRectF(0, 0, 612, 792)},
        {"{{1,2},{3,4}}", QRectF(1, 2, 3, 4)},
        {"{{+1.5, -2.25}, {3e2, 4E-1}}", QRectF(1.5, -2.25, 300, 0.4)},
        {"{{.5, 5.}, {-.25, 1e+2}}", QRectF(0.5, 5, -0.25, 100)},
        {"1 2 3 4", QRectF(1, 2, 3, 4)},
        {"{{1-2},{3-4}}", QRectF(1, -2, 3, -4)},
        {"  {{ 7 , 8 } , { 9 , 10 }}  ", QRectF(7, 8, 9, 10)},
        {"{{1, 2}}", QRectF(1, 2, 0, 0)},
        {"{{1, 2}, {3", QRectF(1, 2, 3, 0)},
        {"", QRectF()},
        {"{{}, {}}", QRectF()},
        {"garbage", QRectF()},
        {"{{x, y}, {w, h}}", QRectF()},
        {"{{1e, 2}, {3, 4}}", QRectF(1, 2, 3, 4)},
        {"{{--5, +-6}, {., 7}}", QRectF(-5, -6, 7, 0)},
        {"{{1e999, 2}, {3, 4}}", QRectF(0, 2, 3, 4)},
        {"{{nan, inf}, {1, 2}}", QRectF(1, 2, 0, 0)},
        {"{{1, 2}, {3, 4}, {5, 6}}", QRectF(1, 2, 3, 4)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(components(rectFromString(QString::fromUtf8(c.text))), components(c.rect)) << c.text;
}

TEST(GeometryStringsTest, sizeAndPointTakeTheFirstTwoNumbers)
{
    EXPECT_EQ(sizeFromString(u"{72, 72}"), QSizeF(72, 72));
    EXPECT_EQ(sizeFromString(u"{28.346}"), QSizeF(28.346, 0));
    // A default QSizeF is (-1, -1), so text without numbers must give an explicit zero size.
    EXPECT_EQ(sizeFromString(u"not a size"), QSizeF(0, 0));
    EXPECT_EQ(pointFromString(u"{-3,4e1}"), QPointF(-3, 40));
    EXPECT_EQ(pointFromString(u"{{1, 2}, {3, 4}}"), QPointF(1, 2));
}
