#include "OVPrinterMarksFixtures.h"
#include "model/pages/OVPrinterMarks.h"
#include "model/pages/OVPrinterMarksPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int side = 300;

// The pixel that holds the point (x, y) of the y-up space the marks were painted in.
QColor probe(const QImage &image, double x, double y)
{
    return image.pixelColor(int(x), int(side - y));
}

QImage painted(const OVPrinterMarkElements &elements)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, side);
    painter.scale(1, -1);
    painter.setPen(Qt::green);
    OVPrinterMarksPainter::paint(&painter, elements);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green)) << "the painter's state is kept";
    return image;
}

} // namespace

TEST(OVPrinterMarksPainterTest, TrimMarksEndAtTheirGap)
{
    const QImage image =
        painted(OVPrinterMarks::finishingMarksForBounds(QRectF(50, 50, 100, 100), 5, 20, 20, Qt::red, false, 2));
    EXPECT_EQ(probe(image, 35.5, 150.5), QColor(Qt::red));
    EXPECT_EQ(probe(image, 35.5, 149.5), QColor(Qt::red));
    // The mark stops where the gap starts: square caps would reach into it.
    EXPECT_EQ(probe(image, 45.5, 150.5), QColor(Qt::white));
    EXPECT_EQ(probe(image, 50.5, 165.5), QColor(Qt::red)); // the vertical mark above the corner
    EXPECT_EQ(probe(image, 50.5, 152.5), QColor(Qt::white));
}

TEST(OVPrinterMarksPainterTest, RegistrationMarkShowsItsCrossThroughTheFilledCircle)
{
    OVPrinterMarkElements elements =
        OVPrinterMarks::registrationMarkCenteredOnPoint(QPointF(230, 230), largeRegistrationMarkSettings());
    const OVPrinterMarkElements bar = OVPrinterMarks::colorBarInRect(QRectF(10, 250, 120, 10), {Qt::cyan});
    elements.insert(elements.end(), bar.begin(), bar.end());
    const QImage image = painted(elements);

    EXPECT_EQ(probe(image, 236.5, 236.5), QColor(Qt::black)); // the filled inner circle
    EXPECT_EQ(probe(image, 235.5, 230.5), QColor(Qt::white)); // the cross through it
    EXPECT_EQ(probe(image, 230.5, 224.5), QColor(Qt::white));
    EXPECT_EQ(probe(image, 245.5, 230.5), QColor(Qt::black)); // the crosshair past it
    EXPECT_EQ(probe(image, 240.5, 240.5), QColor(Qt::white)); // between the circles
    EXPECT_LT(probe(image, 244.5, 244.5).lightness(), 128);   // on the outer circle
    EXPECT_EQ(probe(image, 248.5, 248.5), QColor(Qt::white)); // outside it
    EXPECT_EQ(probe(image, 15.5, 255.5), QColor(Qt::cyan));
    EXPECT_EQ(probe(image, 25.5, 255.5), QColor(Qt::white)); // one cell a twelfth of the bar
}
