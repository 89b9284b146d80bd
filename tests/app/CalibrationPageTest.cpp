#include "app/CalibrationPage.h"
#include "app/FactoryDefaults.h"
#include "app/ImpositionTemplateLibrary.h"
#include "app/OVApplicationPreferencesController.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVMetricsFormatter.h"
#include "platform/core/UserDefaults.h"
#include "support/ExternalPDFTools.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QSizeF a4(595, 842);

struct Measured {
    QPointF crossing;
    int longTicksAcross = 0; // across the horizontal axis
    int longTicksAlong = 0;  // across the vertical axis
};

// Where a side's axes cross, and its ticks of 8 points (the long ones).
Measured measure(const CalibrationPage::Side &side)
{
    Measured measured{QPointF(side.lines.at(1).x1(), side.lines.at(0).y1())};
    for (const QLineF &line : side.lines.mid(2)) {
        if (qFuzzyCompare(line.length(), 8.0))
            ++(line.dx() == 0 ? measured.longTicksAcross : measured.longTicksAlong);
    }
    return measured;
}

QPointF labelAt(const CalibrationPage::Side &side, const QString &text)
{
    for (const CalibrationPage::Label &label : side.labels) {
        if (label.text == text)
            return label.lowerLeft;
    }
    ADD_FAILURE() << text.toStdString();
    return {};
}

struct NoImpositionTemplates final : ImpositionTemplateLibrary {
    QList<Entry> templates() const override { return {}; }
};

} // namespace

TEST(CalibrationPage, EachSideHasItsTitleAndTwoRulersCrossingAtTheCentre)
{
    for (int page : {1, 2}) {
        const CalibrationPage::Side side = CalibrationPage::side(a4, page, {});
        const Measured measured = measure(side);
        EXPECT_EQ(measured.crossing, QPointF(297.5, 421));
        EXPECT_EQ(measured.longTicksAcross, 21);
        EXPECT_EQ(measured.longTicksAlong, 21);
        EXPECT_EQ(side.labels.last().text, page == 1 ? QStringLiteral("Front Side") : QStringLiteral("Back Side"));
        EXPECT_EQ(side.labels.last().pointSize, 18);
    }
}

// A side's horizontal offset moves it along x, its vertical one along y:
// what lies on an axis follows the axis, what is placed from a page edge
// stays.
TEST(CalibrationPage, TheOffsetsMoveTheAxesAndWhatHangsOnThem)
{
    const CalibrationPage::Side still = CalibrationPage::side(a4, 2, {});
    struct Case {
        QPointF offset;
    } cases[] = {{{3, 0}}, {{0, 3}}, {{-2, 5}}};
    for (const Case &c : cases) {
        const CalibrationPage::Side moved = CalibrationPage::side(a4, 2, c.offset);
        EXPECT_EQ(measure(moved).crossing, measure(still).crossing + c.offset);
        const QPointF along(0, c.offset.y()), across(c.offset.x(), 0);
        EXPECT_EQ(labelAt(moved, QStringLiteral("-Horizontal")), QPointF(40, 421 + 5) + along);
        EXPECT_EQ(labelAt(moved, QStringLiteral("+Horizontal")), QPointF(595 - 96, 421 + 5) + along);
        EXPECT_EQ(labelAt(moved, QStringLiteral("-Vertical")), QPointF(297.5 + 5, 40) + across);
        EXPECT_EQ(labelAt(moved, QStringLiteral("+Vertical")), QPointF(297.5 + 5, 842 - 164) + across);
        EXPECT_EQ(labelAt(moved, QStringLiteral("Back Side")), QPointF(297.5 + 5, 842 - 100) + across);
    }
}

// The preferences' button prints both sides on the paper chosen, the front
// moved by the front offsets and the back by the back offsets.
TEST(CalibrationPage, ThePreferencesPrintTwoPagesEachMovedByItsOwnOffsets)
{
    using namespace OVDefaultsKeys;
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("PDFOrvel.defaults")));
    FactoryDefaults::registerWith(defaults);
    defaults.setObjectForKey(20, FrontHorizPrintOffset);
    defaults.setObjectForKey(0, FrontVertPrintOffset);
    defaults.setObjectForKey(0, BackHorizPrintOffset);
    defaults.setObjectForKey(-30, BackVertPrintOffset);
    OVMetricsFormatter lengths(OVMillimetersUnit, 3, QStringLiteral("--"));
    NoImpositionTemplates impositions;
    OVApplicationPreferencesController window(defaults, lengths, impositions, nullptr);
    const QString path = dir.filePath(QStringLiteral("calibration.pdf"));
    window.setPrintPanel([&](QPrintDialog &dialog) {
        dialog.printer()->setOutputFileName(path);
        dialog.printer()->setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    auto *button = window.findChild<QPushButton *>(QStringLiteral("printCalibrationPage"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const QStringList pages = ExternalPDFTools::text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Front Side")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Back Side")));
    // The vertical axis of each side, found in its row through the page's
    // lower quarter (away from labels and ticks): moved 20 points right on
    // the front, in place on the back.
    for (const auto &[page, axisX] : {std::pair{1, 297.5 + 20}, std::pair{2, 297.5}}) {
        const QImage image = ExternalPDFTools::render(pdf, page, 72);
        ASSERT_FALSE(image.isNull());
        const int row = image.height() * 7 / 8;
        int darkest = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (darkest < 0 || qGray(image.pixel(x, row)) < qGray(image.pixel(darkest, row)))
                darkest = x;
        }
        EXPECT_NEAR(darkest, axisX, 1.5) << "page " << page;
    }
}
