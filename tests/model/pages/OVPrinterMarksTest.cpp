/*
 * Checks the geometry, colours and order of printer's marks as plain element lists, without
 * painting anything. Finishing marks, registration marks and tint bars are first tested one kind
 * at a time against coordinates worked out from the boxes and settings. The last test asks for the
 * marks of a whole page and relies on the element counts of each kind to find where the next
 * begins. Most tests start from one shared set of registration settings and change what they need.
 */
#include "model/pages/OVPrinterMarks.h"

#include <gtest/gtest.h>

namespace {

// A display box and a trim box inside it, neither at the origin.
const QRectF displayBox(20, 30, 560, 740);
// Y grows upwards here, so the upper edge is y plus height: 740 for the trim box and 770 for the
// display box. The right edges are 550 and 580.
const QRectF trimBox(50, 60, 500, 680);

// The gaps and insets 5, 4, 3 and 2 all differ, so using one in place of another shifts an
// expected coordinate.
OVPrinterMarksSettings registrationSettings()
{
    OVPrinterMarksSettings settings;
    settings.registrationMarkCrosshairLength = 15;
    settings.registrationMarkInnerCircleDiameter = 5;
    settings.registrationMarkOuterCircleDiameter = 10;
    settings.registrationMarkPageGap = 5;
    settings.registrationMarkTrimMarkGap = 4;
    settings.trimMarkHorizontalInset = 3;
    settings.trimMarkVerticalInset = 2;
    settings.fillsRegistrationMarksInnerCircle = true;
    return settings;
}

QList<QLineF> lines(const OVPrinterMarkElements &elements)
{
    QList<QLineF> result;
    // std::get throws on an element that is not a line, so this suits lists of finishing marks
    // only.
    for (const auto &element : elements)
        result += std::get<OVPrinterMarkLine>(element).line;
    return result;
}

// The centre of each mark: the centre of its outer circle, the second fragment of a mark.
QList<QPointF> markCenters(const OVPrinterMarkElements &elements)
{
    QList<QPointF> centers;
    // Flips at each circle, so the second of a pair is taken and lines are skipped. It depends on
    // every mark having exactly two circles, the inner one first.
    bool outer = false;
    for (const auto &element : elements) {
        if (const auto *circle = std::get_if<OVPrinterMarkCircle>(&element)) {
            if (outer)
                centers += circle->bounds.center();
            outer = !outer;
        }
    }
    return centers;
}

} // namespace

TEST(OVPrinterMarksTest, CornerAndCenterMarksAroundABoxOffTheOrigin)
{
    // Horizontal and vertical lengths differ, so a swap shows.
    const OVPrinterMarkElements marks =
        OVPrinterMarks::finishingMarksForBounds(QRectF(100, 60, 400, 600), 5, 15, 10, Qt::red, true, 0.5);
    // The first line ends at the gap, 100 - 5 = 95, and starts 15 further left at 80, level with
    // the top edge at 660. The corners come top left, top right, bottom left, bottom right, and
    // the centre marks follow as top, bottom, left, right. Centre marks are 60 and 40 long, four
    // times the lengths 15 and 10.
    const QList<QLineF> expected{
        {80, 660, 95, 660},   {100, 665, 100, 675}, {505, 660, 520, 660}, {500, 665, 500, 675},
        {80, 60, 95, 60},     {100, 45, 100, 55},   {505, 60, 520, 60},   {500, 45, 500, 55},
        {270, 665, 330, 665}, {270, 55, 330, 55},   {95, 340, 95, 380},   {505, 340, 505, 380},
    };
    EXPECT_EQ(lines(marks), expected);
    const auto &first = std::get<OVPrinterMarkLine>(marks.front());
    EXPECT_EQ(first.color, QColor(Qt::red));
    EXPECT_EQ(first.width, 0.5);

    EXPECT_EQ(OVPrinterMarks::finishingMarksForBounds(QRectF(100, 60, 400, 600), 5, 15, 10, Qt::red, false, 1).size(),
              8u);
}

TEST(OVPrinterMarksTest, EachBitOfTheMaskPlacesItsMark)
{
    OVPrinterMarksSettings settings = registrationSettings();
    // The top-left and left-top marks measure from the trim box; the centre
    // marks sit at the display box's middle.
    const QList<QPointF> expected{{63.5, 757.5},  {300, 757.5},  {566.5, 757.5}, {567.5, 755.5},
                                  {567.5, 400},   {567.5, 44.5}, {566.5, 42.5},  {300, 42.5},
                                  {33.5, 42.5},   {32.5, 44.5},  {32.5, 400},    {32.5, 725.5}};
    // Bit 0 gives x = 50 + 2 + 4 + 7.5 = 63.5 from trim edge, vertical inset, trim mark gap and
    // half the crosshair, and y = 770 - 5 - 7.5 = 757.5 from the display box. Bit 3 uses the
    // horizontal inset instead: y = 770 - 3 - 4 - 7.5 = 755.5.
    for (unsigned bit = 0; bit < 12; ++bit) {
        settings.drawnRegistrationMarks = 1u << bit;
        EXPECT_EQ(markCenters(OVPrinterMarks::registrationMarks(trimBox, displayBox, settings)),
                  QList<QPointF>{expected[bit]})
            << "bit " << bit;
    }

    // In binary this is 1011 0110 1101, which leaves out bits 1, 4, 7 and 10, the marks at the
    // middle of each side.
    settings.drawnRegistrationMarks = 0xB6D; // the factory mask: the eight corner-side marks
    EXPECT_EQ(markCenters(OVPrinterMarks::registrationMarks(trimBox, displayBox, settings)),
              (QList<QPointF>{expected[0], expected[2], expected[3], expected[5], expected[6], expected[8],
                              expected[9], expected[11]}));

    // The twelve marks use bits 0 to 11. An empty mask and one with just bits 12 to 15 both place
    // nothing.
    for (unsigned mask : {0u, 0xF000u}) {
        settings.drawnRegistrationMarks = mask;
        EXPECT_TRUE(OVPrinterMarks::registrationMarks(trimBox, displayBox, settings).empty()) << mask;
    }
}

TEST(OVPrinterMarksTest, NegativeInsetsCountAsZero)
{
    OVPrinterMarksSettings settings = registrationSettings();
    settings.trimMarkHorizontalInset = -7;
    settings.trimMarkVerticalInset = -7;
    // With the inset taken as zero, y is 770 - 4 - 7.5 = 758.5. Applying -7 would push the mark up
    // to 765.5.
    EXPECT_EQ(OVPrinterMarks::registrationMarkCenter(OVRightTopRegistrationMark, trimBox, displayBox, settings),
              QPointF(567.5, 758.5));
    EXPECT_EQ(OVPrinterMarks::registrationMarkCenter(OVTopLeftRegistrationMark, trimBox, displayBox, settings),
              QPointF(61.5, 757.5));
}

TEST(OVPrinterMarksTest, RegistrationMarkIsCirclesCrosshairAndAKnockedOutCross)
{
    OVPrinterMarksSettings settings = registrationSettings();
    settings.registrationMarkColor = QColor::fromCmykF(1, 1, 1, 1);
    const QPointF c(200, 300);
    const OVPrinterMarkElements filled = OVPrinterMarks::registrationMarkCenteredOnPoint(c, settings);
    // White has to be given in CMYK: QColor's comparison includes the colour model, so an RGB
    // white would not be equal.
    const QColor white = QColor::fromCmykF(0, 0, 0, 0);
    // The order is the painting order. The white cross comes last, since it must cover both the
    // filled circle and the crosshair, and it is as long as the inner circle is wide: 197.5 to
    // 202.5 around 200.
    const OVPrinterMarkElements expected{
        OVPrinterMarkCircle{QRectF(197.5, 297.5, 5, 5), settings.registrationMarkColor, true, 1},
        OVPrinterMarkCircle{QRectF(195, 295, 10, 10), settings.registrationMarkColor, false, 1},
        OVPrinterMarkLine{QLineF(192.5, 300, 207.5, 300), settings.registrationMarkColor, 1, false},
        OVPrinterMarkLine{QLineF(200, 292.5, 200, 307.5), settings.registrationMarkColor, 1, false},
        OVPrinterMarkLine{QLineF(197.5, 300, 202.5, 300), white, 1, false},
        OVPrinterMarkLine{QLineF(200, 297.5, 200, 302.5), white, 1, false},
    };
    EXPECT_EQ(filled, expected);

    settings.fillsRegistrationMarksInnerCircle = false;
    const OVPrinterMarkElements stroked = OVPrinterMarks::registrationMarkCenteredOnPoint(c, settings);
    // An unfilled inner circle has nothing to knock the cross out of, so the two white lines are
    // gone and four elements remain.
    ASSERT_EQ(stroked.size(), 4u);
    EXPECT_FALSE(std::get<OVPrinterMarkCircle>(stroked[0]).filled);
}

TEST(OVPrinterMarksTest, BarsStandClearOfTheMarksTheyFollow)
{
    OVPrinterMarksSettings settings = registrationSettings();
    settings.tintBarSquareSize = 10;
    settings.tintBarMarkGap = 5;
    settings.tintBarPageGap = 7.5;

    // The colour bar starts at 50 + 5 and stands 7.5 above the trim box; twelve squares of 10 make
    // it 120 long. The gray bar has eleven squares, so it starts at 740 - 5 - 110 = 625.
    EXPECT_EQ(OVPrinterMarks::colorBarRect(trimBox, settings), QRectF(55, 747.5, 120, 10));
    EXPECT_EQ(OVPrinterMarks::grayBarRect(trimBox, settings), QRectF(32.5, 625, 10, 110));
    // Both switches move the bars along their sides: the colour bar by 3 + 4 + 15 = 22, from 55 to
    // 77, and the gray bar by 2 + 4 + 15 = 21, from 625 down to 604.
    settings.drawsTrimMarks = true;
    settings.drawsRegistrationMarks = true;
    // Past the trim marks' inset and a registration mark with its gap.
    EXPECT_EQ(OVPrinterMarks::colorBarRect(trimBox, settings), QRectF(77, 747.5, 120, 10));
    EXPECT_EQ(OVPrinterMarks::grayBarRect(trimBox, settings), QRectF(32.5, 604, 10, 110));
}

TEST(OVPrinterMarksTest, BarCellsFollowTheColourList)
{
    QList<QColor> grays;
    for (int i = 0; i <= 10; ++i)
        grays += QColor::fromRgbF(i / 10.0, i / 10.0, i / 10.0);
    // The first colour goes to the bottom cell and the last to the top one, at 604 + 10 * 10 =
    // 704.
    const OVPrinterMarkElements grayBar = OVPrinterMarks::grayBarInRect(QRectF(32.5, 604, 10, 110), grays);
    ASSERT_EQ(grayBar.size(), 11u);
    EXPECT_EQ(std::get<OVPrinterMarkSquare>(grayBar.front()),
              (OVPrinterMarkSquare{QRectF(32.5, 604, 10, 10), QColor(Qt::black)}));
    EXPECT_EQ(std::get<OVPrinterMarkSquare>(grayBar.back()),
              (OVPrinterMarkSquare{QRectF(32.5, 704, 10, 10), QColor(Qt::white)}));

    // The cell width is a twelfth of the bar however many colours are given, so the third cell
    // starts at 55 + 2 * 10 = 75.
    const OVPrinterMarkElements colorBar =
        OVPrinterMarks::colorBarInRect(QRectF(55, 747.5, 120, 10), {Qt::yellow, Qt::red, Qt::green});
    ASSERT_EQ(colorBar.size(), 3u); // a short list leaves the rest of the bar bare
    EXPECT_EQ(std::get<OVPrinterMarkSquare>(colorBar[2]),
              (OVPrinterMarkSquare{QRectF(75, 747.5, 10, 10), QColor(Qt::green)}));
    EXPECT_TRUE(OVPrinterMarks::colorBarInRect(QRectF(55, 747.5, 120, 10), {}).empty());
}

TEST(OVPrinterMarksTest, PageMarksComeInPaintingOrderAndOnlyWhenSwitchedOn)
{
    OVPrinterMarksSettings settings = registrationSettings();
    const OVPrinterMarks::Boxes boxes{QRectF(40, 50, 520, 700), trimBox, displayBox};
    EXPECT_TRUE(OVPrinterMarks::marksForBoxes(boxes, settings).empty());

    settings.drawsBleedMarks = settings.drawsTrimMarks = settings.drawsRegistrationMarks = true;
    settings.drawsColorsBar = settings.drawsGraysBar = true;
    settings.bleedMarkColor = Qt::blue;
    settings.bleedMarkHorizontalLength = settings.trimMarkHorizontalLength = 15;
    settings.trimMarkColor = Qt::red;
    // One bit gives one registration mark, which has six elements because its inner circle is
    // filled.
    settings.drawnRegistrationMarks = OVTopLeftRegistrationMark;
    settings.tintBarSquareSize = 10;
    settings.colorBarColors = {Qt::cyan};
    settings.grayBarColors = {Qt::gray};

    const OVPrinterMarkElements marks = OVPrinterMarks::marksForBoxes(boxes, settings);
    // Bleed marks take places 0 to 7, trim marks 8 to 15, the registration mark 16 to 21, then one
    // cell of each bar. The indexes below follow from this.
    ASSERT_EQ(marks.size(), 8u + 8u + 6u + 1u + 1u);
    // No bleed gap was set, so the mark reaches the bleed box itself: from 40 - 15 = 25 to 40.
    EXPECT_EQ(std::get<OVPrinterMarkLine>(marks[0]).line, QLineF(25, 750, 40, 750)) << "bleed marks first";
    EXPECT_EQ(std::get<OVPrinterMarkLine>(marks[0]).color, QColor(Qt::blue));
    EXPECT_EQ(std::get<OVPrinterMarkLine>(marks[8]).color, QColor(Qt::red));
    EXPECT_TRUE(std::holds_alternative<OVPrinterMarkCircle>(marks[16]));
    EXPECT_EQ(std::get<OVPrinterMarkSquare>(marks[22]).color, QColor(Qt::cyan));
    EXPECT_EQ(std::get<OVPrinterMarkSquare>(marks[23]).color, QColor(Qt::gray));
}
