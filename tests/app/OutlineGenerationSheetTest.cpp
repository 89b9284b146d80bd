/*
 * Checks how an outline is generated from a document's text, first in the sheet that collects the
 * settings and then through the run that makes the items. The sheet tests pass a callback that
 * only records the request, so they can examine what would be started. The window tests go the
 * whole way: menu item, sheet, run with progress in the status bar, new outline and undo. Fields
 * show pages counted from 1, while requests and the session store indexes from 0.
 */
#include "EditingRun.h"

#include "app/DocumentOutlineGeneration.h"
#include "app/OutlineGenerationSheet.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/PDFOrvelDocumentSession.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "support/TextPdfBuilder.h"
#include "view/OVTextBasedAutomationsView.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

namespace {

using Source = OVOutlineGenerationRun::Source;

// A contents page naming the two pages after it.
QByteArray bookWithContents()
{
    // Three pages in all, which makes 1 to 3 the valid range in the tests below. The printed
    // numbers 2 and 3 are the pages that carry those titles.
    return TextPdfBuilder::build({TextPdfBuilder::pageOfLines({"Introduction ........ 2", "Methods ........ 3"}),
                                  TextPdfBuilder::pageOfLines({"Introduction"}),
                                  TextPdfBuilder::pageOfLines({"Methods"})});
}

// Holds a window with the book open and a sheet over it. The order of the members matters: run
// must exist before window is opened from it, and the sheet is deleted in the destructor, while
// the window that is its parent still lives.
struct SheetRun {
    SheetRun(Source source = Source::TableOfContents)
        : window(run.open(bookWithContents())),
          sheet(new OutlineGenerationSheet(
              window->documentPages(), window->documentSettings(), window->documentNotices(), source,
              [this](Source asked, const OVOutlineGenerationRequest &request) {
                  // Only noted, so no run begins and the tests can look at the request.
                  started.append({asked, request});
              },
              window))
    {
        sheet->show();
    }
    ~SheetRun() { delete sheet; }

    // Types into the fields without confirming; the range is judged when endSession is called.
    void setRange(const QString &from, const QString &to)
    {
        sheet->findChild<QLineEdit *>("fromPageTextField")->setText(from);
        sheet->findChild<QLineEdit *>("toPageTextField")->setText(to);
    }
    QTableWidget *terms() const { return sheet->findChild<QTableWidget *>("specialTermsTableView"); }
    QPushButton *ok() const { return sheet->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok); }

    EditingRun run;
    DocumentWindow *window;
    OutlineGenerationSheet *sheet;
    QList<std::pair<Source, OVOutlineGenerationRequest>> started;
};

TEST(OutlineGenerationSheet, aRangeOutsideThePagesIsRefusedWithTheReason)
{
    // 3 to 2 lies within the pages and fails by its order alone. 4 is past the last page and 0
    // before the first, and an empty field gets the same answer as 0.
    const struct {
        QString from, to;
        QString message;
    } cases[] = {
        // The fields named as the sheet labels them.
        {"3", "2", "Invalid Page Range.\n\nPlease ensure the first number of \"Contents on pages\" is smaller than or "
                   "equal to the number after \"to\"."},
        {"1", "4", "Invalid Page Range.\n\nValid page ranges are between 1 and 3"},
        {"0", "2", "Invalid Page Range.\n\nValid page ranges are between 1 and 3"},
        {"", "2", "Invalid Page Range.\n\nValid page ranges are between 1 and 3"},
    };
    for (const auto &[from, to, message] : cases) {
        // A new sheet for each case, so that the prompt holds this case's message and no earlier
        // one.
        SheetRun sheet;
        // With an area drawn, the question about a missing area cannot come up, and the range is
        // the only thing left to refuse.
        sheet.sheet->view()->setInterestingRects({QRectF(50, 50, 100, 100)});
        sheet.setRange(from, to);
        sheet.sheet->endSession(Qt::NoModifier);
        EXPECT_EQ(sheet.run.prompt.messages, QStringList({message})) << from.toStdString() << "-" << to.toStdString();
        // A refusal leaves the sheet open, so the user can correct the range.
        EXPECT_TRUE(sheet.sheet->isVisible());
        EXPECT_TRUE(sheet.started.isEmpty());
    }
}

// An area over text no gutter parts stays as drawn, and the user is told.
TEST(OutlineGenerationSheet, findingNoColumnsKeepsTheAreaAndSaysSo)
{
    SheetRun sheet(Source::IndexLinks);
    const QRectF area(50, 600, 500, 150);
    sheet.sheet->view()->setInterestingRects({area});
    auto *find = sheet.sheet->findChild<QPushButton *>("detectColumnsButton");
    ASSERT_TRUE(find);
    ASSERT_TRUE(find->isEnabled());
    find->click();
    EXPECT_EQ(sheet.sheet->view()->interestingRects(), QList<QRectF>({area}));
    ASSERT_EQ(sheet.run.prompt.messages.size(), 1);
    EXPECT_TRUE(sheet.run.prompt.messages.first().startsWith("No Columns Found.\n\nNo gap of 10 points or more"));
}

TEST(OutlineGenerationSheet, withNoAreaTheFirstPageInsetByFourServesOnceTheUserAgrees)
{
    SheetRun sheet;
    sheet.setRange("2", "3");
    // Answers are laid ready beforehand because the question is asked and answered inside
    // endSession.
    sheet.run.prompt.answers = {"Cancel"};
    sheet.sheet->endSession(Qt::NoModifier);
    EXPECT_EQ(sheet.run.prompt.questions.size(), 1);
    EXPECT_TRUE(sheet.run.prompt.questions.first().startsWith("No Page Area Selected."));
    // Cancel must not leave the proposed area behind, or the next try would no longer ask.
    EXPECT_TRUE(sheet.sheet->view()->interestingRects().isEmpty());
    EXPECT_TRUE(sheet.started.isEmpty());

    sheet.run.prompt.answers = {"OK"};
    // Ended with Alt held, the request comes with mergeLines off.
    sheet.sheet->endSession(Qt::AltModifier);
    ASSERT_EQ(sheet.started.size(), 1);
    const OVOutlineGenerationRequest &request = sheet.started.first().second;
    // The page is 612 by 792 points; 4 off each side leaves 604 by 784, starting at (4, 4).
    EXPECT_EQ(request.areas, QList<QRectF>({QRectF(4, 4, 604, 784)}));
    // The typed pages 2 and 3 become the indexes 1 and 2, and the end index is the last page
    // itself, not the one after it.
    EXPECT_EQ(request.start, 1);
    EXPECT_EQ(request.end, 2);
    EXPECT_FALSE(request.mergeLines);
    EXPECT_FALSE(sheet.sheet->isVisible());
}

TEST(OutlineGenerationSheet, termOptionsShowWhatIsOnAndToggleFromThePopUp)
{
    SheetRun sheet;
    QTableWidget *terms = sheet.terms();
    ASSERT_EQ(terms->rowCount(), 2);
    sheet.sheet->findChild<QPushButton *>("addTermButton")->click();
    ASSERT_EQ(terms->rowCount(), 3);
    EXPECT_EQ(terms->item(2, 0)->text(), "NEW");
    // The title counts options from 1 but the menu's actions count from 0, so a new term with only
    // action 6 on reads 7.
    EXPECT_EQ(sheet.sheet->optionsTitle(2), "Options: 7");
    // The options are a widget set into the cell, not a table item, so item(2, 1) is not the way
    // to reach them.
    auto *options = qobject_cast<QToolButton *>(terms->cellWidget(2, 1));
    EXPECT_EQ(options->text(), "Options: 7");
    // Adding actions 0 and 5 to the 6 already on gives 1, 6 and 7, listed in order of number.
    options->menu()->actions()[0]->trigger();
    options->menu()->actions()[5]->trigger();
    EXPECT_EQ(options->text(), "Options: 1, 6, 7");
    // A second trigger turns an option off again, the one a new term starts with included.
    for (int flag : {0, 5, 6})
        options->menu()->actions()[flag]->trigger();
    EXPECT_EQ(options->text(), "Options: None");
    EXPECT_FALSE(options->menu()->actions()[6]->isChecked());
}

TEST(OutlineGenerationSheet, removingTheLastRowSelectsTheOneAbove)
{
    SheetRun sheet;
    QTableWidget *terms = sheet.terms();
    auto *remove = sheet.sheet->findChild<QPushButton *>("removeTermButton");
    // Nothing is selected when the sheet opens, so there is nothing to remove yet.
    EXPECT_FALSE(remove->isEnabled());
    const QString first = terms->item(0, 0)->text();
    terms->selectRow(1);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    ASSERT_EQ(terms->rowCount(), 1);
    EXPECT_EQ(terms->item(0, 0)->text(), first);
    // The current row and the selection are separate in Qt. Both must move to row 0, since row 1
    // is gone, or the next click would have no row to remove.
    EXPECT_EQ(terms->currentRow(), 0);
    EXPECT_TRUE(terms->item(0, 0)->isSelected());
    remove->click();
    EXPECT_EQ(terms->rowCount(), 0);
    EXPECT_FALSE(remove->isEnabled());
}

TEST(OutlineGenerationSheet, aTermThatIsNoPatternIsMarkedAndHoldsOK)
{
    SheetRun sheet;
    QTableWidget *terms = sheet.terms();
    EXPECT_TRUE(sheet.ok()->isEnabled());
    // The open parenthesis has no partner, so this is no valid regular expression. Setting the
    // text in code is enough to have it checked at once.
    terms->item(0, 0)->setText("(a");
    EXPECT_FALSE(sheet.ok()->isEnabled());
    EXPECT_FALSE(terms->item(0, 0)->toolTip().isEmpty());
    // The pattern is \(a, an escaped parenthesis, which is valid; the mark and the block on OK
    // must both go.
    terms->item(0, 0)->setText("\\(a");
    EXPECT_TRUE(sheet.ok()->isEnabled());
    EXPECT_TRUE(terms->item(0, 0)->toolTip().isEmpty());
}

TEST(OutlineGenerationSheet, theSheetStartsFromWhatTheDocumentKept)
{
    EditingRun run;
    DocumentWindow *window = run.open(bookWithContents());
    PDFOrvelDocumentSession &session = window->documentSettings().session();
    session.outlineGenerationStartIndex = 1;
    session.outlineGenerationEndIndex = 2;
    session.outlineGenerationInterestingRects = {QRectF(10, 20, 30, 40)};
    // The callback is empty because this test does not end the session. The sheet is declared
    // after run, so it is destroyed before the window that is its parent.
    OutlineGenerationSheet sheet(window->documentPages(), window->documentSettings(), window->documentNotices(),
                                 Source::Links, {}, window);
    EXPECT_EQ(sheet.findChild<QLineEdit *>("fromPageTextField")->text(), "2");
    EXPECT_EQ(sheet.findChild<QLineEdit *>("toPageTextField")->text(), "3");
    EXPECT_EQ(sheet.view()->interestingRects(), session.outlineGenerationInterestingRects);
    // A start beyond the pages shows no range.
    session.outlineGenerationStartIndex = 7;
    OutlineGenerationSheet beyond(window->documentPages(), window->documentSettings(), window->documentNotices(),
                                  Source::Links, {}, window);
    EXPECT_EQ(beyond.findChild<QLineEdit *>("fromPageTextField")->text(), "0");
    EXPECT_EQ(beyond.findChild<QLineEdit *>("toPageTextField")->text(), "0");
}

TEST(OutlineGeneration, theMenuItemRunsTheSheetsRequestWithProgressAndOneUndoStep)
{
    EditingRun run;
    DocumentWindow *window = run.open(bookWithContents());
    command(window, "autoCreateOutlineAction")->trigger();
    auto *sheet = window->findChild<OutlineGenerationSheet *>();
    ASSERT_TRUE(sheet);
    // The sheet blocks its window but not the code: trigger has already returned with the sheet
    // still open, which lets the test fill it in.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Only the contents page is read. Its two lines are enough to make two items, and the area
    // below covers the whole page.
    sheet->findChild<QLineEdit *>("fromPageTextField")->setText("1");
    sheet->findChild<QLineEdit *>("toPageTextField")->setText("1");
    sheet->view()->setInterestingRects({QRectF(0, 0, 612, 792)});
    sheet->endSession(Qt::NoModifier);

    OVOutlineGenerationRun *generation = window->outlineGeneration().run();
    ASSERT_TRUE(generation);
    // The run is still going when endSession returns, so the spy can be attached before it
    // finishes.
    QSignalSpy finished(generation, &OVOutlineGenerationRun::finished);
    EXPECT_TRUE(window->progressSpinner()->isVisibleTo(window));
    EXPECT_FALSE(window->activityText().isEmpty());
    ASSERT_TRUE(finished.wait(30000));
    const auto root = window->documentPages().masterPDFDocument().outlineRoot();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->numberOfChildren(), 2);
    EXPECT_EQ(root->childAtIndex(1)->label(), "Methods");
    EXPECT_FALSE(window->progressSpinner()->isVisibleTo(window));
    EXPECT_EQ(window->activityText(), "2 outline items made");
    // The closing message clears by itself, without another action.
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->activityText().isEmpty(); }, 5000));
    // A single undo must take out both items. The root held here is the one the run filled, so its
    // children can be counted again.
    window->documentUndo().undoManager().undo();
    EXPECT_EQ(root->numberOfChildren(), 0);
}

TEST(OutlineGeneration, cancelInTheStatusBarStopsTheRunAndChangesNothing)
{
    EditingRun run;
    DocumentWindow *window = run.open(bookWithContents());
    // Started directly, without the sheet. Indexes 0 to 2 take in the three pages.
    OVOutlineGenerationRequest request;
    request.start = 0;
    request.end = 2;
    request.areas = {QRectF(0, 0, 612, 792)};
    request.guessTargetPoints = true;
    window->outlineGeneration().start(Source::TableOfContents, request);
    ASSERT_TRUE(window->outlineGeneration().run());
    for (QToolButton *button : window->statusBar()->findChildren<QToolButton *>()) {
        if (button->text() == "Cancel")
            button->click();
    }
    // The run is gone as soon as the button is clicked, without a turn of the event loop.
    EXPECT_FALSE(window->outlineGeneration().run());
    EXPECT_FALSE(window->progressSpinner()->isVisibleTo(window));
    // Gives work still under way time to deliver its result, which would then show up as outline
    // items or an undo step.
    QTest::qWait(200);
    const auto root = window->documentPages().masterPDFDocument().outlineRoot();
    // A missing outline and an empty root both count as unchanged.
    EXPECT_TRUE(!root || root->numberOfChildren() == 0);
    EXPECT_FALSE(window->documentUndo().undoManager().canUndo());
}

} // namespace
