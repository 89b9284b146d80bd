/*
 * Fires the window's menu actions on small generated PDFs and checks that document, view, undo
 * title and check marks agree afterwards. A test opens a window through EditingRun, or builds one
 * by hand where it needs a fake imposer, then uses trigger to find an action by name and tag, fire
 * it and end the turn before reading results. Changes to the document are expected to leave a
 * named undo step, while switches of the view or session are expected to leave none. Searching and
 * promoting finish later, so those tests wait with a time limit.
 */
#include "EditingRun.h"

#include "app/DocumentFind.h"
#include "app/GoToPageSheet.h"
#include "app/MenuAction.h"
#include "document/DocumentTestFixtures.h"
#include "document/OVDocumentSetting.h"
#include "document/ObjectCommands.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/ui/OVSplitView.h"
#include "platform/ui/PDFView.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

QString undoTitle(DocumentWindow *window)
{
    return window->document()->undoManager().undoMenuItemTitle();
}

// Actions that share a name are told apart by their tag, 0 by default. The assertion returns from
// this helper only, so a missing item marks the test as failed while the caller carries on. The
// turn is ended here so that callers can read the results at once.
void trigger(DocumentWindow *window, const char *action, int tag = 0)
{
    QAction *item = window->menus()->action(QString::fromLatin1(action), tag);
    ASSERT_TRUE(item) << action << " " << tag;
    item->trigger();
    endTurn();
}

// The search goes on while events are processed, so this waits with qWait, which keeps the event
// loop running; a blocking sleep would stall it. After 20 seconds it gives up and returns false,
// which callers turn into a failed assertion instead of a hang.
bool waitForFind(DocumentWindow *window)
{
    QElapsedTimer waited;
    waited.start();
    while (window->find().isFinding() && waited.elapsed() < 20000)
        QTest::qWait(5);
    endTurn();
    return !window->find().isFinding();
}

// Each printer's mark toggled twice is two steps named after what each
// did, and ends as it began; the menu checks it while it is on.
TEST(DocumentViewActions, MarkTogglesAreNamedStepsThatCheckTheirItems)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(window);
    const struct {
        const char *action;
        OVDocumentSetting setting;
        QString on;
        QString off;
    } cases[] = {
        {MenuAction::toggleTrimMarks, OVDocumentSetting::DrawsTrimMarks, "Show trim/fold marks", "Hide trim/fold marks"},
        {MenuAction::toggleBleedMarks, OVDocumentSetting::DrawsBleedMarks, "Show bleed marks", "Hide bleed marks"},
        {MenuAction::toggleRegistrationMarks, OVDocumentSetting::DrawsRegistrationMarks, "Show registration marks",
         "Hide registration marks"},
        {MenuAction::toggleSlotBorders, OVDocumentSetting::DrawsSlotBorders, "Show slot borders", "Hide slot borders"},
        {MenuAction::togglePageBorders, OVDocumentSetting::DrawsPageBorders, "Show page borders", "Hide page borders"},
        {MenuAction::toggleColorsBar, OVDocumentSetting::DrawsColorsBar, "Show color bar", "Hide color bar"},
        {MenuAction::toggleGraysBar, OVDocumentSetting::DrawsGraysBar, "Show gray scale bar", "Hide gray scale bar"},
        {MenuAction::togglePageMirroring, OVDocumentSetting::MirrorsPages, "Turn mirroring on", "Turn mirroring off"},
    };
    PDFOrvelDocument *document = window->document();
    // The starting value is read from the document, so the cases hold whether a mark begins on or
    // off. Starting from off, the first toggle is titled with the "Show" name and the second with
    // the "Hide" name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const bool before = document->settingValue(c.setting).toBool();
        trigger(window, c.action);
        EXPECT_EQ(document->settingValue(c.setting).toBool(), !before);
        EXPECT_EQ(undoTitle(window), "Undo " + (before ? c.off : c.on));
        EXPECT_EQ(window->menus()->action(c.action)->isChecked(), !before);
        trigger(window, c.action);
        EXPECT_EQ(document->settingValue(c.setting).toBool(), before);
        EXPECT_EQ(undoTitle(window), "Undo " + (before ? c.on : c.off));
        // This takes back only the second toggle, so the setting is left opposite to where it
        // began. That does not disturb later cases, because no two of them share a setting.
        document->undoManager().undo();
        EXPECT_EQ(document->settingValue(c.setting).toBool(), !before);
    }
    window->close();
}

TEST(DocumentViewActions, SheetOrientationAlreadySetRegistersNothing)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(window);
    PDFOrvelDocument *document = window->document();
    const int current = int(document->flag(OVPersistentFlag::SheetOrientation));
    trigger(window, MenuAction::setSheetOrientationAction, current);
    EXPECT_FALSE(document->undoManager().canUndo());
    // Adding one modulo 3 gives a valid orientation that surely differs from the current one, for
    // example 2 becomes 0. The names below are indexed by the same number, so their order has to
    // match the values.
    const int other = (current + 1) % 3;
    trigger(window, MenuAction::setSheetOrientationAction, other);
    EXPECT_EQ(int(document->flag(OVPersistentFlag::SheetOrientation)), other);
    const char *names[] = {"Portrait", "Landscape", "Automatic"};
    EXPECT_EQ(undoTitle(window), QStringLiteral("Undo Set Sheet Orientation %1").arg(names[other]));
    EXPECT_TRUE(window->menus()->action(MenuAction::setSheetOrientationAction, other)->isChecked());
    document->undoManager().undo();
    EXPECT_EQ(int(document->flag(OVPersistentFlag::SheetOrientation)), current);
    window->close();
}

// Single, facing and continuous each keep the other of the two choices.
TEST(DocumentViewActions, PageLayoutsCombineTwoPagesAndContinuous)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    const struct {
        int from;
        const char *action;
        int to;
    } cases[] = {
        {kPDFDisplaySinglePageContinuous, MenuAction::setFacingSheets, kPDFDisplayTwoUpContinuous},
        {kPDFDisplaySinglePage, MenuAction::setFacingSheets, kPDFDisplayTwoUp},
        {kPDFDisplayTwoUpContinuous, MenuAction::setSingleSheets, kPDFDisplaySinglePageContinuous},
        {kPDFDisplayTwoUp, MenuAction::setSingleSheets, kPDFDisplaySinglePage},
        {kPDFDisplayTwoUp, MenuAction::toggleContinuousDisplay, kPDFDisplayTwoUpContinuous},
        {kPDFDisplaySinglePageContinuous, MenuAction::toggleContinuousDisplay, kPDFDisplaySinglePage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " from " + std::to_string(c.from));
        // The starting mode is set on the view directly, without a menu action, so each case is
        // independent of the one before and shows that the action works from the view's present
        // mode.
        window->pdfView()->setDisplayMode(PDFDisplayMode(c.from));
        trigger(window, c.action);
        EXPECT_EQ(int(window->pdfView()->displayMode()), c.to);
        const bool continuous = c.to == kPDFDisplaySinglePageContinuous || c.to == kPDFDisplayTwoUpContinuous;
        EXPECT_EQ(window->menus()->action(MenuAction::toggleContinuousDisplay)->isChecked(), continuous);
        // This relies on the order of the display modes: both two-up values come after both
        // single-page values, so one comparison covers the continuous and the paged variant.
        EXPECT_EQ(window->menus()->action(MenuAction::setFacingSheets)->isChecked(), c.to >= kPDFDisplayTwoUp);
    }
    trigger(window, MenuAction::toggleBookMode);
    EXPECT_TRUE(window->pdfView()->displaysAsBook());
    EXPECT_TRUE(window->menus()->action(MenuAction::toggleBookMode)->isChecked());
    window->close();
}

TEST(DocumentViewActions, DisplayBoxSwitchIsANamedStepTheViewFollows)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(2));
    ASSERT_TRUE(window);
    const PDFDisplayBox before = window->document()->displayBox();
    trigger(window, MenuAction::switchDisplayBox, int(PDFDisplayBox::Trim));
    EXPECT_EQ(undoTitle(window), "Undo Switch to Trim Box");
    EXPECT_EQ(window->pdfView()->displayBox(), PDFDisplayBox::Trim);
    EXPECT_TRUE(window->menus()->action(MenuAction::switchDisplayBox, int(PDFDisplayBox::Trim))->isChecked());
    window->document()->undoManager().undo();
    // The undo is called directly and not through trigger, so the turn has to be ended here before
    // the view is compared with the document.
    endTurn();
    EXPECT_EQ(window->document()->displayBox(), before);
    EXPECT_EQ(window->pdfView()->displayBox(), before);
    window->close();
}

TEST(DocumentViewActions, BoxOutlinesFlipTheirBits)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(window);
    // A reference, not a copy, so each later check sees what the action did to the session. It is
    // read for the last time before the window closes.
    unsigned &mask = window->document()->session().onScreenDisplayBoxes;
    mask = 0;
    // The tag is the bit itself, and the steps build on each other: 0 with 4 flipped is 4, with 1
    // flipped is 5, and with 4 flipped again is 1. Showing all sets the four bits to 15, flipping
    // 8 leaves 7, and showing none returns to 0. Reordering the rows would change the expected
    // masks.
    const struct {
        const char *action;
        int tag;
        unsigned mask;
    } steps[] = {
        {MenuAction::showDisplayBoxOnScreen, 4, 4},  {MenuAction::showDisplayBoxOnScreen, 1, 5},
        {MenuAction::showDisplayBoxOnScreen, 4, 1},  {MenuAction::showAllDisplayBoxesOnScreen, 0, 15},
        {MenuAction::showDisplayBoxOnScreen, 8, 7},  {MenuAction::showNoDisplayBoxesOnScreen, 0, 0},
    };
    for (const auto &step : steps) {
        trigger(window, step.action, step.tag);
        EXPECT_EQ(mask, step.mask) << step.action << " " << step.tag;
    }
    EXPECT_FALSE(window->document()->undoManager().canUndo());
    window->close();
}

TEST(DocumentViewActions, FindListsEveryMatchAndHighlightsThemAll)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    // The search text is in capitals while the pages read "Page 1" and so on, so three results
    // also show that case is ignored.
    window->doFind(QStringLiteral("PAGE"));
    ASSERT_TRUE(waitForFind(window));
    const QList<std::shared_ptr<PDFSelection>> &results = window->find().results();
    ASSERT_EQ(results.size(), 3);
    EXPECT_TRUE(window->activityText().contains("Found: 3"));
    EXPECT_EQ(window->shownListViewIndex(), DocumentWindow::FindResultsList);
    auto *list = window->findChild<QTableView *>(QStringLiteral("findResultsView"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(list->model()->index(2, 0).data().toString(), "3");
    EXPECT_TRUE(list->model()->index(2, 1).data().toString().contains("Page 3"));
    // Shared pointers compare by address, so this asks for the very same selection objects in the
    // same order, not merely equal ones. The colour check that follows therefore also speaks for
    // what the view highlights.
    EXPECT_EQ(window->pdfView()->highlightedSelections(), results);
    for (const auto &match : results)
        EXPECT_EQ(match->color(), DocumentFind::matchColor());
    EXPECT_EQ(window->pdfView()->currentSelection(), results[0]);

    // Next and previous walk the list, and stop at its ends.
    EXPECT_FALSE(window->menus()->action(MenuAction::performFindPanelAction, 3)->isEnabled());
    // Tag 2 moves forward and tag 3 back. From row 0 two steps forward reach row 2, the last of
    // three, where the forward item has to be disabled just as the backward one was at row 0.
    trigger(window, MenuAction::performFindPanelAction, 2);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(window->pdfView()->currentSelection(), results[1]);
    trigger(window, MenuAction::performFindPanelAction, 2);
    EXPECT_FALSE(window->menus()->action(MenuAction::performFindPanelAction, 2)->isEnabled());

    // An empty search empties the list and the status.
    window->doFind(QString());
    EXPECT_TRUE(window->find().results().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_FALSE(window->activityText().contains("Found"));
    EXPECT_TRUE(window->pdfView()->highlightedSelections().isEmpty());
    window->close();
}

TEST(DocumentViewActions, FindSearchesTheMasterWhileTheSheetsShow)
{
    EditingRun run;
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("Two up"), 1, 2)};
    // The document is built by hand because the imposer is handed over in its constructor. The
    // window then takes ownership of the document, which is why later lines reach it through the
    // window.
    auto document = std::make_unique<PDFOrvelDocument>(run.defaults, &imposer);
    document->setPrompt(&run.prompt);
    document->setMasterPDFDocument(PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(2)));
    auto *window = new DocumentWindow(std::move(document), QString());
    // The menu lists the application's templates, not the test's.
    window->document()->undoableSetImpositionMode(1);
    endTurn();
    ASSERT_TRUE(window->document()->imposedDocument());
    EXPECT_EQ(window->pdfView()->document(), window->document()->imposedDocument());
    EXPECT_EQ(window->menuState().shownDocument, MenuState::ShownDocument::Imposed);
    // The outlines belong to the master.
    const double divider = window->outlinePDFViewSplitter()->positionOfDividerAtIndex(0);
    // While the sheets are shown this has to do nothing, so the divider is compared with the
    // position read just before the call.
    window->toggleOutlineBarState();
    EXPECT_EQ(window->outlinePDFViewSplitter()->positionOfDividerAtIndex(0), divider);

    window->doFind(QStringLiteral("page"));
    // Checked before waiting: starting the search is enough to put the master back in the view,
    // with no need for the results to arrive first.
    EXPECT_EQ(window->pdfView()->document(), &window->document()->masterPDFDocument());
    ASSERT_TRUE(waitForFind(window));
    EXPECT_EQ(window->find().results().size(), 2);
    // This window was made here with new, and its document was given pointers to the local imposer
    // and prompt. Deleting it before the test returns ends the document while both still exist.
    delete window;
}

// A page number outside the document moves nowhere; 0 is the sheet's Cancel.
TEST(DocumentViewActions, GoToPageMovesOnlyWithinTheDocument)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    const struct {
        int number;
        bool moves;
        int shownIndex;
    } cases[] = {{2, true, 1}, {4, false, 1}, {0, false, 1}, {-1, false, 1}, {3, true, 2}, {1, true, 0}};
    OVPDFDocument &master = window->document()->masterPDFDocument();
    // Numbers count from 1 and indexes from 0, so number 2 shows index 1. The cases run in one
    // window and depend on their order: the refused numbers 4, 0 and -1 have to leave index 1 in
    // place, both in the view and in the document's selection.
    for (const auto &c : cases) {
        EXPECT_EQ(window->goToPageNumber(c.number), c.moves) << c.number;
        EXPECT_EQ(master.indexForPage(window->pdfView()->currentPage().get()), c.shownIndex) << c.number;
        EXPECT_EQ(window->document()->selectedPageIndexes(), QList<int>{c.shownIndex}) << c.number;
    }
    // The toolbar's field goes the same way.
    window->pageNumberField()->setText("9");
    // With three pages 9 is out of range, so the view stays on index 0, where the last case above
    // left it.
    QTest::keyClick(window->pageNumberField(), Qt::Key_Return);
    EXPECT_EQ(master.indexForPage(window->pdfView()->currentPage().get()), 0);

    // The sheet offers the range and the selected page; Cancel goes nowhere.
    window->show();
    // The action returns while the sheet is still open, which lets the test fill in the field and
    // then end the sheet itself.
    trigger(window, MenuAction::goToPageAction);
    auto *sheet = window->findChild<GoToPageSheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel *>("pageNumberPanelRange")->text(), "Go to page (1-3):");
    EXPECT_EQ(sheet->number(), 1);
    sheet->findChild<QLineEdit *>("pageNumberPanelInputField")->setText("3");
    sheet->reject();
    endTurn();
    EXPECT_EQ(master.indexForPage(window->pdfView()->currentPage().get()), 0);
    trigger(window, MenuAction::goToPageAction);
    // The sheet is looked up afresh, since the pointer from before belongs to the one that was
    // rejected. The same "3" is typed again, so only accepting in place of rejecting can account
    // for the different outcome.
    sheet = window->findChild<GoToPageSheet *>();
    ASSERT_TRUE(sheet);
    sheet->findChild<QLineEdit *>("pageNumberPanelInputField")->setText("3");
    sheet->accept();
    endTurn();
    EXPECT_EQ(master.indexForPage(window->pdfView()->currentPage().get()), 2);
    window->close();
}

// Grouping binds the selected shapes only while shapes are edited, and the
// group then stands for them in the selection.
TEST(DocumentViewActions, GroupingWorksInShapeModeOnly)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(window);
    PDFOrvelDocument *document = window->document();
    const std::shared_ptr<OVPDFPage> page = document->masterPDFDocument().orvelPageAtIndex(0);
    auto first = std::make_shared<OVRectangle>(page.get(), QRectF(10, 10, 50, 50));
    auto second = std::make_shared<OVRectangle>(page.get(), QRectF(100, 10, 50, 50));
    document->objectCommands().undoableAddShapeToPageMultiple(first, page, true);
    document->objectCommands().undoableAddShapeToPageMultiple(second, page, true);
    endTurn();
    auto *view = dynamic_cast<OVEditingView *>(window->pdfView());
    ASSERT_TRUE(view);
    const QList<OVSelectableObject> both = {OVSelectableObject::of(first), OVSelectableObject::of(second)};
    // The selection is set again after each change of mode, so the objects are selected when the
    // action fires. Two objects left on the page then mean that the mode held grouping back, not
    // an empty selection.
    for (int mode : {1, 3}) {
        view->setViewMode(mode);
        view->setSelectedObjects(both);
        trigger(window, MenuAction::groupObjects);
        EXPECT_EQ(page->pageObjects().size(), 2) << mode;
    }
    view->setViewMode(2);
    view->setSelectedObjects(both);
    trigger(window, MenuAction::groupObjects);
    ASSERT_EQ(page->pageObjects().size(), 1);
    const QList<OVSelectableObject> selected = view->selectedObjects();
    ASSERT_EQ(selected.size(), 1);
    // The selection has to hold the same object that the page now holds, not one of the two
    // rectangles that went into it.
    EXPECT_EQ(selected.first().shape, page->pageObjects().first());
    EXPECT_EQ(undoTitle(window), "Undo Group static annotations");
    trigger(window, MenuAction::ungroupObjects);
    EXPECT_EQ(page->pageObjects().size(), 2);
    window->close();
}

TEST(DocumentViewActions, LightTableFillsTheWindowAndGivesTheWidthsBack)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(4));
    ASSERT_TRUE(window);
    window->resize(1200, 800);
    window->show();
    endTurn();
    OVSplitView *main = window->mainSplitter();
    // The window is resized and shown and the turn ended before these positions are read, so that
    // they describe a finished layout. They are the values the splitters must return to after the
    // light table closes.
    const double side = main->positionOfDividerAtIndex(0);
    const double pageView = window->outlinePDFViewSplitter()->positionOfDividerAtIndex(0);
    trigger(window, MenuAction::toggleLightTableState);
    EXPECT_TRUE(window->inLightTableMode());
    EXPECT_EQ(window->shownListViewIndex(), DocumentWindow::ThumbnailsList);
    // The page view and outlines share this splitter, so a width of 0 hides both and leaves the
    // room to the thumbnails.
    EXPECT_EQ(window->outlinePDFViewSplitter()->width(), 0);
    trigger(window, MenuAction::toggleLightTableState);
    EXPECT_FALSE(window->inLightTableMode());
    EXPECT_EQ(main->positionOfDividerAtIndex(0), side);
    EXPECT_EQ(window->outlinePDFViewSplitter()->positionOfDividerAtIndex(0), pageView);

    // Another list closes it.
    trigger(window, MenuAction::toggleLightTableState);
    window->switchToListViewAtIndex(DocumentWindow::PagesList);
    // Choosing a different list has to leave the mode and restore the side pane as well, without
    // the toggle being fired a second time.
    EXPECT_FALSE(window->inLightTableMode());
    EXPECT_EQ(main->positionOfDividerAtIndex(0), side);
    window->close();
}

TEST(DocumentViewActions, LinkActivationAndGridAreSwitchesOfTheView)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(window);
    auto *view = dynamic_cast<OVPDFView *>(window->pdfView());
    ASSERT_TRUE(view);
    // The sense is reversed: the item is checked while links are switched off, so the first toggle
    // turns linkDeactivation on.
    trigger(window, MenuAction::toggleLinkActivation);
    EXPECT_TRUE(view->linkDeactivation());
    EXPECT_TRUE(window->menus()->action(MenuAction::toggleLinkActivation)->isChecked());
    trigger(window, MenuAction::toggleLinkActivation);
    EXPECT_FALSE(view->linkDeactivation());
    trigger(window, MenuAction::toggleShowGrid);
    trigger(window, MenuAction::toggleSnapToGrid);
    EXPECT_TRUE(window->document()->settings().showGrid);
    EXPECT_TRUE(window->document()->settings().snapToGrid);
    EXPECT_TRUE(window->menus()->action(MenuAction::toggleSnapToGrid)->isChecked());
    // The grid switches change the document's settings but register no undo step, unlike the
    // printer's marks.
    EXPECT_FALSE(window->document()->undoManager().canUndo());
    window->close();
}

// The sheets replace the master after a warning; nothing brings the old
// pages back.
TEST(DocumentViewActions, PromotingTheSheetsMakesThemTheMasterForGood)
{
    EditingRun run;
    FakeImposer imposer;
    // One page to a side makes the number of sides equal the number of words, so the eight pages
    // below can be checked one for one.
    imposer.templates = {grid(QStringLiteral("One up"), 1, 1)};
    auto document = std::make_unique<PDFOrvelDocument>(run.defaults, &imposer);
    document->setPrompt(&run.prompt);
    // Pages whose boxes and fonts come from their page tree.
    const QStringList words = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"};
    document->setMasterPDFDocument(PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::inheritedBoxesPDF(words)));
    auto *window = new DocumentWindow(std::move(document), QString());
    // The menu lists the application's templates, not the test's.
    window->document()->undoableSetImpositionMode(1);
    endTurn();
    ASSERT_TRUE(window->document()->imposedDocument());
    // Copied now because it is compared with the new master's page count once the sheets have been
    // promoted and the imposition mode is back to 0.
    const int sides = window->document()->imposedDocument()->pageCount();
    EXPECT_EQ(sides, 8);

    // The answer has to be in place before the call, since the prompt replies from this list.
    // After "Cancel" the document must still be in imposition mode 1.
    run.prompt.answers = {QStringLiteral("Cancel")};
    window->promoteImposedDocumentToMaster();
    endTurn();
    EXPECT_EQ(window->document()->impositionMode(), 1);
    EXPECT_TRUE(run.prompt.questions.last().startsWith("Replacing Master with Imposition"));

    run.prompt.answers = {QStringLiteral("Proceed")};
    // Kept only to be compared by address. It must not be dereferenced after the promotion, when
    // the document holds another master.
    const OVPDFDocument *old = &window->document()->masterPDFDocument();
    window->promoteImposedDocumentToMaster();
    QElapsedTimer waited;
    waited.start();
    // The promotion finishes some time after the call returns, and the change of address is the
    // sign that it has. The limit of 20 seconds makes a stalled promotion fail at the assertion
    // below.
    while (&window->document()->masterPDFDocument() == old && waited.elapsed() < 20000)
        QTest::qWait(10);
    endTurn();
    const OVPDFDocument &master = window->document()->masterPDFDocument();
    ASSERT_NE(&master, old);
    ASSERT_EQ(master.pageCount(), sides);
    for (int index = 0; index < sides; ++index) {
        EXPECT_EQ(master.orvelPageAtIndex(index)->label(), QString::number(index + 1));
        EXPECT_EQ(master.orvelPageAtIndex(index)->sourceName(), "Imposed Document");
    }
    // Every page keeps what the sheets showed.
    const QString text = ExternalPDFTools::text(master.dataRepresentation());
    // The words are looked for in text taken from the serialised bytes, so the content has to
    // survive writing the new master out, not just exist in memory.
    for (const QString &word : words)
        EXPECT_TRUE(text.contains(word)) << word.toStdString();
    EXPECT_EQ(window->document()->impositionMode(), 0);
    // The list is empty although the imposition mode was set through an undoable call earlier, so
    // promoting has to drop the steps that came before it.
    EXPECT_FALSE(window->document()->undoManager().canUndo());
    EXPECT_EQ(window->pdfView()->document(), &master);
    EXPECT_TRUE(window->document()->isDocumentEdited());
    delete window;
}

} // namespace
