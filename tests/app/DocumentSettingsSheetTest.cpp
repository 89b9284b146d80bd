/*
 * Drives a document settings sheet over a small in-memory PDF and checks the form it keeps, the
 * widgets it shows and what reaches the document. The fixture owns one document and one formatter,
 * and a test calls open() before it touches the sheet. Values that the sheet should start from are
 * therefore put into the document settings first. Edits go in through child widgets found by
 * object name or through the sheet's own methods, and endSession() then commits or cancels them.
 */
#include "app/DocumentSettingsSheet.h"
#include "app/DocumentWatermarksTab.h"

#include "document/PDFOrvelDocument.h"
#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVUnits.h"
#include "model/pages/OVPDFDocument.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"
#include "support/PDFFixtures.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DocumentSettingsSheetTest : public ::testing::Test
{
protected:
    DocumentSettingsSheetTest()
    {
        // A constructor cannot use the ASSERT macros, because they return a value, so a failed
        // load is reported but does not stop the test.
        EXPECT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(2, QSizeF(200, 300))));
        document.undoManager().setGroupsByEvent(false);
    }

    // A missing name is reported without ending the test and null is still returned, so the name
    // must match a widget of exactly that type before the result is used.
    template <class Widget>
    Widget *child(const char *name) const
    {
        auto *widget = sheet->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Selecting everything first makes the keys replace the old text, and Return ends the edit as
    // a user would.
    void type(const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QRectF margins(bool odd) const { return odd ? sheet->form().sheetMarginsOdd : sheet->form().sheetMarginsEven; }
    // The new sheet is built before the assignment destroys the previous one, so both exist for a
    // moment when a test reopens.
    void open() { sheet = std::make_unique<DocumentSettingsSheet>(document, points); }

    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("test.defaults"))};
    PDFOrvelDocument document{defaults};
    OVMetricsFormatter points{OVPointsUnit, 3, QStringLiteral("--")};
    // Declared last so that it is destroyed first, while the document and formatter it was built
    // with still exist.
    std::unique_ptr<DocumentSettingsSheet> sheet;
};

} // namespace

TEST_F(DocumentSettingsSheetTest, creepLabelAgreesWithTheNumberOfSheets)
{
    open();
    EXPECT_EQ(child<QLabel>("numberOfCreepSheetsStaticTextField")->text(), QStringLiteral("sheet is"));
    // Starts with 2 because the field already holds 1, and a spin box does not signal a change
    // when it is set to its current value.
    const std::pair<int, QString> cases[] = {{2, QStringLiteral("sheets are")}, {1, QStringLiteral("sheet is")},
                                             {0, QStringLiteral("sheets are")}};
    for (const auto &[sheets, label] : cases) {
        child<QSpinBox>("numberOfCreepSheetsField")->setValue(sheets);
        EXPECT_EQ(child<QLabel>("numberOfCreepSheetsStaticTextField")->text(), label) << sheets;
    }
}

TEST_F(DocumentSettingsSheetTest, opensAtTheInfoSizeAndKeepsTopAndCentreWhileFollowingTabs)
{
    open();
    QTabWidget *tabs = sheet->tabs();
    // Never narrower than the titles of the tabs.
    const QSize info = tabs->widget(DocumentSettingsSheet::InfoTab)->sizeHint() + QSize(72, 88);
    // The zero height leaves the height alone. With a tab bar hint 500 wide, a 472 x 388 size
    // becomes 556 x 388.
    EXPECT_EQ(sheet->size(), info.expandedTo(QSize(tabs->tabBar()->sizeHint().width() + 56, 0)));
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    for (const int tab : {DocumentSettingsSheet::PaperTab, DocumentSettingsSheet::SecurityTab}) {
        // Taken anew on each pass, so a tab is compared with the position the previous tab left
        // behind.
        const QRect before = sheet->geometry();
        tabs->setCurrentIndex(tab);
        const QSize wanted = (tabs->widget(tab)->sizeHint() + QSize(56, 88))
                                 .expandedTo(QSize(tabs->tabBar()->sizeHint().width() + 56, 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->geometry().size() == wanted; }, 2000)) << tab;
        EXPECT_EQ(sheet->geometry().top(), before.top());
        // An odd change in width cannot be split evenly between both sides in whole pixels, hence
        // the tolerance of 1.
        EXPECT_NEAR(sheet->geometry().center().x(), before.center().x(), 1);
    }
}

TEST_F(DocumentSettingsSheetTest, printerMarginsAreThePaperOutsideThePrintableArea)
{
    open();
    const QPageSize a4(QPageSize::A4);
    sheet->takeMarginsFromPageLayout(QPageLayout(a4, QPageLayout::Portrait, QMarginsF()));
    EXPECT_EQ(margins(true), QRectF());
    EXPECT_EQ(margins(false), QRectF());
    // QMarginsF takes left, top, right, bottom, so 20 is the top and 40 the bottom here.
    sheet->takeMarginsFromPageLayout(QPageLayout(a4, QPageLayout::Portrait, QMarginsF(10, 20, 30, 40)));
    // Stored as left, bottom, right, top.
    EXPECT_EQ(margins(true), QRectF(10, 40, 30, 20));
    EXPECT_EQ(margins(false), QRectF(10, 40, 30, 20));
    EXPECT_TRUE(sheet->form().edited);
}

TEST_F(DocumentSettingsSheetTest, markSpaceWidensBothParities)
{
    PDFOrvelDocumentSettings &settings = document.settings();
    settings.trimMarkHorizontalGap = 3;
    settings.trimMarkHorizontalLength = 10;
    settings.trimMarkVerticalGap = 4;
    settings.trimMarkVerticalLength = 20;
    settings.sheetMarginsOdd = QRectF(1, 2, 3, 4);
    settings.sheetMarginsEven = QRectF(5, 6, 7, 8);
    open();
    sheet->addPageMarkSpace();
    // Left and right grow by 3 + 10 = 13, bottom and top by 4 + 20 = 24. The odd margins 1, 2, 3,
    // 4 thus become 14, 26, 16, 28.
    EXPECT_EQ(margins(true), QRectF(14, 26, 16, 28));
    EXPECT_EQ(margins(false), QRectF(18, 30, 20, 32));
    EXPECT_EQ(child<QLineEdit>("leftSheetMarginOddField")->text(), points.stringForObjectValue(14.0));
}

TEST_F(DocumentSettingsSheetTest, fixedPageSizeComesFromThePageLayoutAndCancelKeepsTheMode)
{
    open();
    std::optional<QPageLayout> answer;
    // The panel reads answer by reference at each call: empty stands for a cancelled panel, and a
    // layout assigned later is returned next time.
    sheet->setPageLayoutPanel([&answer](QWidget *) { return answer; });
    auto *mode = child<QComboBox>("pageSizingModePopupButton");
    mode->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated, which Qt reserves for a user's choice, so the
    // test emits it.
    emit mode->activated(2);
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_EQ(sheet->form().pageSizingMode, 0);

    answer = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    emit mode->activated(2);
    EXPECT_EQ(sheet->form().pageSizingMode, 2);
    EXPECT_EQ(sheet->form().fixedPageSize.toSize(), QSize(595, 842));
    EXPECT_EQ(child<QLabel>("fixedPageSizeTextField")->text(), QStringLiteral("A4 (595 pt x 842 pt)"));
}

TEST_F(DocumentSettingsSheetTest, okWritesTheTypedTitleAsOneStepAndCancelWritesNothing)
{
    open();
    type("documentTitleTextField", QStringLiteral("Constitution"));
    sheet->endSession(true);
    EXPECT_EQ(document.documentTitle(), QStringLiteral("Constitution"));
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Changes to document settings"));

    open();
    type("documentTitleTextField", QStringLiteral("Other"));
    auto *watermarks = sheet->findChild<DocumentWatermarksTab *>();
    ASSERT_NE(watermarks, nullptr);
    // Unlike the title, which waits in the form, the watermark is in the document at once, so
    // cancelling has to take it out again.
    watermarks->addTextWatermark();
    ASSERT_EQ(document.watermarks().size(), 1u);
    sheet->endSession(false);
    EXPECT_EQ(document.documentTitle(), QStringLiteral("Constitution"));
    EXPECT_TRUE(document.watermarks().empty());
}

TEST_F(DocumentSettingsSheetTest, rotationEnteredForAWatermarkIsShownWithinAFullTurn)
{
    open();
    auto *watermarks = sheet->findChild<DocumentWatermarksTab *>();
    watermarks->addTextWatermark();
    auto *rotation = sheet->findChild<QDoubleSpinBox *>(QStringLiteral("watermarkRotationTextField"));
    ASSERT_NE(rotation, nullptr);
    // 370 is one full turn plus 10. The spin box's range must admit it, since setValue() would
    // otherwise clamp it before it could be wrapped.
    rotation->setValue(370);
    EXPECT_FLOAT_EQ(document.watermarks().front()->rotation(), 10);
    EXPECT_DOUBLE_EQ(rotation->value(), 10);
}

TEST_F(DocumentSettingsSheetTest, aUnitChangeKeepsWhatWasTypedAndShowsItInTheNewUnit)
{
    document.settings().pageLabelHorizontalMargin = 72;
    open();
    type("documentTitleTextField", QStringLiteral("Typed"));
    points.setDefaultUnitType(OVInchesUnit);
    // Posted after the formatter has changed, so that the sheet rewrites its fields in inches; 72
    // points are 1 inch. The typed title is not yet in the document, so this refresh must keep the
    // form's value.
    NotificationCenter::defaultCenter().post(OVDefaultUnitsChanged, this);
    EXPECT_EQ(child<QLineEdit>("documentTitleTextField")->text(), QStringLiteral("Typed"));
    EXPECT_TRUE(sheet->form().edited);
    EXPECT_EQ(child<QLineEdit>("pageLabelHorizMarginInputField")->text(), points.stringForObjectValue(72.0));
}
