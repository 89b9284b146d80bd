/*
 * Pins down what validateMenuItem answers for an item in a given MenuState: whether it is enabled,
 * what check state it has and which title it shows. Each test is a table whose rows go through
 * expectValidations, which starts from a default state, lets the row change it and compares the
 * three answers. The first table deals mostly with application, page and file commands, the second
 * with the view, speech, find and export, and the third with editing in the page view by its mode
 * and selection.
 */
#include "app/MenuValidation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// One row of a table: an item, how its state departs from the default, and the three expected
// answers. The tables fill the fields by position, so their order here cannot change without
// changing the rows.
struct ValidationCase {
    const char *name;
    MenuItem item;
    // Called for every row, and an empty std::function would throw, so a row that changes nothing
    // passes the lambda none. It runs after the item's own action has been entered as handled,
    // which lets a row clear or replace that set.
    std::function<void(MenuState &)> change;
    bool enabled;
    // There are three answers. No value means that the item has no check state, as with Quit;
    // false means that it has one and is unchecked, as with full screen while it is off.
    std::optional<bool> checked;
    // The items are all made with the text Title. A row that expects Title says that validation
    // leaves the text alone, and any other text is one that validation has put there, such as Hide
    // Inspector.
    QString title;
};

// Makes a command without a shortcut. The tag tells apart items that share an action: in
// imposition mode 2 the item with tag 2 is checked and the one with tag 0 is not.
MenuItem item(const char *action, int tag = 0, std::optional<PlatformFacility> needs = std::nullopt)
{
    MenuItem item = MenuItem::command("Title", action, {}, tag);
    // With no value the item depends on no facility. With one, the state must list that very
    // facility: the update item asks for SoftwareUpdate and stays disabled when only MediaBrowser
    // is there.
    item.needs = needs;
    return item;
}

// Taking the array by reference keeps its length in the type, so a table needs no count and a new
// row is covered at once.
template <std::size_t N>
void expectValidations(const ValidationCase (&cases)[N])
{
    for (const ValidationCase &c : cases) {
        // All rows fail at the same few lines, so the name is what tells them apart in the output.
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that nothing one row sets can reach the next.
        MenuState state;
        // Gives the command a handler, so that a row expecting a disabled item is not satisfied
        // merely because nobody handles it. This has to come before the change, or it would undo
        // the rows that empty the set.
        state.handledActions = {c.item.action};
        c.change(state);
        const MenuItemValidation validation = validateMenuItem(c.item, state);
        EXPECT_EQ(validation.enabled, c.enabled);
        // Compares the optionals themselves, so a missing check state and an unchecked one count
        // as different.
        EXPECT_EQ(validation.checked, c.checked);
        EXPECT_EQ(validation.title, c.title);
    }
}

TEST(MenuValidation, DecidesEnabledCheckAndTitleFromTheState)
{
    using Shown = MenuState::ShownDocument;
    // Rows with this lambda rest on the defaults of MenuState, in which quitting, saving and
    // exporting are expected to be enabled, and undo, copying text and going to the next page are
    // not. A changed default can therefore break rows here while the validation stays as it was.
    const auto none = [](MenuState &) {};
    // The rows for copy, cut, duplicate and paste of pages set pagesListFocused, because a
    // selected page alone is not enough: cut with one page selected but no focus is expected to be
    // disabled. Where a row forbids copying, the focus and the selection are still set, so that
    // only the permission can account for the answer. Reversing needs two pages, as one page has
    // no order to reverse.
    const ValidationCase cases[] = {
        {"quit", item("terminate"), none, true, {}, "Title"},
        {"quit in full screen", item("terminate"), [](MenuState &s) { s.showingFullscreen = true; }, false, {},
         "Title"},
        {"full screen off", item("toggleFullscreenMode"), none, true, false, "Title"},
        {"full screen on", item("toggleFullscreenMode"), [](MenuState &s) { s.showingFullscreen = true; }, true,
         true, "Title"},
        {"remote listening", item("toggleRemoteControlListening"),
         [](MenuState &s) { s.remoteControlListening = true; }, true, true, "Title"},
        {"inspector hidden", item("showInspectorPanel"), none, true, {}, "Show Inspector"},
        {"inspector shown", item("showInspectorPanel"), [](MenuState &s) { s.inspectorVisible = true; }, true, {},
         "Hide Inspector"},
        {"colors shown", item("orderFrontColorPanel"), [](MenuState &s) { s.colorPanelVisible = true; }, true, {},
         "Hide Colors"},
        {"media library without a media browser", item("showMediaLibraryPanel", 0, PlatformFacility::MediaBrowser),
         none, false, {}, "Show Media Library"},
        {"media library shown", item("showMediaLibraryPanel", 0, PlatformFacility::MediaBrowser),
         [](MenuState &s) {
             // The two flags answer different questions. The facility lets the item be enabled,
             // and the visible panel turns its title to Hide. The row above has neither and
             // expects a disabled item that still reads Show Media Library.
             s.availableFacilities.insert(PlatformFacility::MediaBrowser);
             s.mediaLibraryVisible = true;
         },
         true, {}, "Hide Media Library"},
        {"updates need their facility, not another", item("checkForUpdates", 0, PlatformFacility::SoftwareUpdate),
         [](MenuState &s) { s.availableFacilities.insert(PlatformFacility::MediaBrowser); }, false, {}, "Title"},
        {"impositions editor open", item("showImpositionsEditor"),
         [](MenuState &s) { s.impositionsEditorVisible = true; }, false, {}, "Title"},
        {"imposition of the mode", item("setImpositionModeAction", 2), [](MenuState &s) { s.impositionMode = 2; },
         true, true, "Title"},
        {"no imposition while imposed", item("setImpositionModeAction", 0),
         [](MenuState &s) { s.impositionMode = 2; }, true, false, "Title"},
        {"no imposition", item("setImpositionModeAction", 0), none, true, true, "Title"},
        {"landscape sheets", item("setSheetOrientationAction", 1), [](MenuState &s) { s.sheetOrientation = 1; },
         true, true, "Title"},
        {"automatic sheets", item("setSheetOrientationAction", 2), [](MenuState &s) { s.sheetOrientation = 1; },
         true, false, "Title"},
        {"master shown", item("displayMasterDocumentAction", 5),
         [](MenuState &s) {
             // The mode enables the choice between master and imposed document, and the shown
             // document decides which of the two is checked. Here that is the item with tag 5.
             s.impositionMode = 1;
             s.shownDocument = Shown::Master;
         },
         true, true, "Title"},
        {"imposed not shown", item("displayImposedDocumentAction", 6),
         [](MenuState &s) {
             // The same state as in the row above, asked of the other item: it can be chosen but
             // is not checked. The row after this one sets a mode and no shown document, and then
             // the master's item is unchecked too.
             s.impositionMode = 1;
             s.shownDocument = Shown::Master;
         },
         true, false, "Title"},
        {"master with nothing shown", item("displayMasterDocumentAction", 5),
         [](MenuState &s) { s.impositionMode = 1; }, true, false, "Title"},
        {"next page at the end", item("goToNextPage"), none, false, {}, "Title"},
        {"next page", item("goToNextPage"), [](MenuState &s) { s.canGoToNextPage = true; }, true, {}, "Title"},
        {"copy without selection", item("copy"), none, false, {}, "Title"},
        {"copy", item("copy"), [](MenuState &s) { s.hasTextSelection = true; }, true, {}, "Title"},
        {"copy pages", item("copy"), [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 1; }, true,
         {}, "Title"},
        {"copy pages forbidden", item("copy"),
         [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 1, s.masterAllowsCopying = false; },
         false, {}, "Title"},
        {"cut outside the pages list", item("cut"), [](MenuState &s) { s.selectedPageCount = 1; }, false, {},
         "Title"},
        {"cut pages", item("cut"), [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 2; }, true, {},
         "Title"},
        {"cut pages forbidden", item("cut"),
         [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 1, s.masterAllowsCopying = false; },
         false, {}, "Title"},
        {"duplicate pages", item("duplicate"),
         [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 1; }, true, {}, "Title"},
        {"duplicate pages forbidden", item("duplicate"),
         [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 1, s.masterAllowsCopying = false; },
         false, {}, "Title"},
        {"delete pages forbidden in the list", item("delete"),
         [](MenuState &s) { s.pagesListFocused = true, s.selectedPageCount = 1, s.masterAllowsCopying = false; },
         false, {}, "Title"},
        {"paste pages", item("paste"), [](MenuState &s) { s.pagesListFocused = true, s.pagesPasteable = true; }, true,
         {}, "Title"},
        {"paste with nothing to paste", item("paste"), [](MenuState &s) { s.pagesListFocused = true; }, false, {},
         "Title"},
        {"nobody handles it", item("showInspectorPanel"), [](MenuState &s) { s.handledActions.clear(); }, false, {},
         "Show Inspector"},
        {"quit handled elsewhere only", item("terminate"),
         [](MenuState &s) { s.handledActions = {"performClose"}; }, false, {}, "Title"},
        {"nothing to undo", item("undo"), none, false, {}, "Title"},
        {"undo a named step", item("undo"),
         [](MenuState &s) {
             // The title is taken from the state word for word, so it can name the step. The row
             // before sets no undoTitle and expects the item's own text.
             s.canUndo = true;
             s.undoTitle = "Undo Rotate page left";
         },
         true, {}, "Undo Rotate page left"},
        {"redo an unnamed step", item("redo"),
         [](MenuState &s) {
             // Title and enabled state are separate answers. The next row gives the same redoTitle
             // without canRedo and expects a disabled item that still reads Redo.
             s.canRedo = true;
             s.redoTitle = "Redo";
         },
         true, {}, "Redo"},
        {"nothing to redo", item("redo"), [](MenuState &s) { s.redoTitle = "Redo"; }, false, {}, "Redo"},
        {"delete without selected pages", item("delete"), [](MenuState &s) { s.pageCount = 3; }, false, {}, "Title"},
        {"rotate a selected page", item("rotateLeft"), [](MenuState &s) { s.selectedPageCount = 1; }, true, {},
         "Title"},
        {"reverse one page", item("reverseSelectedPages"), [](MenuState &s) { s.selectedPageCount = 1; }, false, {},
         "Title"},
        {"reverse two pages", item("reverseSelectedPages"), [](MenuState &s) { s.selectedPageCount = 2; }, true, {},
         "Title"},
        {"even pages of one", item("selectEvenPages"), [](MenuState &s) { s.pageCount = 1; }, false, {}, "Title"},
        {"all pages of none", item("selectAllPages"), none, false, {}, "Title"},
        {"alternate pages of none", item("selectAlternatingPages"), none, false, {}, "Title"},
        {"invert no selection", item("invertPageSelection"), [](MenuState &s) { s.pageCount = 3; }, false, {},
         "Title"},
        {"invert a selected page", item("invertPageSelection"), [](MenuState &s) { s.selectedPageCount = 1; }, true,
         {}, "Title"},
        {"any other action", item("saveDocument"), none, true, {}, "Title"},
        {"revert unchanged", item("revertDocumentToSaved"), [](MenuState &s) { s.hasSavedFile = true; }, false, {},
         "Title"},
        {"revert never saved", item("revertDocumentToSaved"), [](MenuState &s) { s.documentEdited = true; }, false,
         {}, "Title"},
        {"revert changes", item("revertDocumentToSaved"),
         [](MenuState &s) {
             // Reverting takes both, changes to drop and a saved file to return to. Each of the
             // two rows above sets one of them and expects the item to be disabled.
             s.documentEdited = true;
             s.hasSavedFile = true;
         },
         true, {}, "Title"},
        {"rename sources of no page", item("renameSourceNames"), [](MenuState &s) { s.pageCount = 3; }, false, {},
         "Title"},
        {"outline from the contents of no page", item("autoCreateOutlineAction"), none, false, {}, "Title"},
        {"outline from the links of a page", item("autoCreateOutlinesFromLinks"), [](MenuState &s) { s.pageCount = 1; },
         true, {}, "Title"},
        {"export", item("exportSingleFile"), none, true, {}, "Title"},
        {"save", item("saveDocument"), none, true, {}, "Title"},
        {"save of an encrypted master that forbids copying", item("saveDocument"),
         [](MenuState &s) { s.masterAllowsCopying = false; }, false, {}, "Title"},
        {"explode without copying", item("explode"), [](MenuState &s) { s.masterAllowsCopying = false; }, false, {},
         "Title"},
        {"text without copying", item("exportText"), [](MenuState &s) { s.masterAllowsCopying = false; }, false, {},
         "Title"},
        {"selection export of nothing", item("exportPDFSelectionAction"), [](MenuState &s) { s.pageCount = 3; },
         false, {}, "Title"},
        {"selection export without copying", item("exportPDFSelectionAction"),
         [](MenuState &s) {
             // With two pages selected there is something to export, so the missing permission
             // alone explains the answer. The next row selects a page, leaves copying allowed and
             // expects the item to be enabled.
             s.selectedPageCount = 2;
             s.masterAllowsCopying = false;
         },
         false, {}, "Title"},
        {"selection export", item("exportPDFSelectionAction"), [](MenuState &s) { s.selectedPageCount = 1; }, true,
         {}, "Title"},
        {"media box template on the master", item("mediaBoxTemplatesMenuAction", 1),
         [](MenuState &s) {
             // A media box template is expected to need the master on show and at least one page.
             // The next row differs only in the shown document, and the last one asks for the
             // reset with the master but without a page.
             s.shownDocument = Shown::Master;
             s.pageCount = 1;
         },
         true, {}, "Title"},
        {"media box template on sheets", item("mediaBoxTemplatesMenuAction", 1),
         [](MenuState &s) {
             // The page count is the same as above, so only the imposed document on show can
             // disable the item.
             s.shownDocument = Shown::Imposed;
             s.pageCount = 1;
         },
         false, {}, "Title"},
        {"reset media box without pages", item("resetMediaBoxAction"),
         [](MenuState &s) { s.shownDocument = Shown::Master; }, false, {}, "Title"},
    };
    expectValidations(cases);
}

// The document's view items: imposition, display, marks, speech, find,
// saving and exporting, stacking.
TEST(MenuValidation, FollowsTheDocumentAndItsView)
{
    // Mode 0 is the default, so rows with this lambda have no imposition. The items for the master
    // and the imposed document are then disabled but keep their check state. The default scale is
    // 1, which checks the item for actual size; 0.999 is already enough to uncheck it.
    const auto none = [](MenuState &) {};
    // The outlines on screen are bits added together, and a tag is one bit: 5 = 4 + 1 contains tag
    // 4, 13 = 8 + 4 + 1 lacks tag 2, and only 15 has all four, so 7 leaves the item for all
    // unchecked. The display box of the master is a plain number instead, compared with the tag as
    // a whole. Display mode packs two choices into one number: 1 is continuous single and 3
    // continuous two, while 2 shows two pages without being continuous.
    const ValidationCase cases[] = {
        {"imposed sheets without imposition", item("displayImposedDocumentAction", 6), none, false, false, "Title"},
        {"master without imposition", item("displayMasterDocumentAction", 5),
         [](MenuState &s) { s.shownDocument = MenuState::ShownDocument::Master; }, false, true, "Title"},
        {"promotion without imposition", item("promoteImposedDocumentToMasterDocumentAction"), none, false, {},
         "Title"},
        {"promotion while imposed", item("promoteImposedDocumentToMasterDocumentAction"),
         [](MenuState &s) { s.impositionMode = 3; }, true, {}, "Title"},
        {"links active", item("toggleLinkActivation"), none, true, false, "Title"},
        {"links deactivated", item("toggleLinkActivation"), [](MenuState &s) { s.linkDeactivation = true; }, true,
         true, "Title"},
        {"the trim box shown", item("switchDisplayBox", 3), [](MenuState &s) { s.masterDisplayBox = 3; }, true, true,
         "Title"},
        {"another box shown", item("switchDisplayBox", 1), [](MenuState &s) { s.masterDisplayBox = 3; }, true, false,
         "Title"},
        {"all outlines of all", item("showAllDisplayBoxesOnScreen"), [](MenuState &s) { s.onScreenDisplayBoxes = 15; },
         true, true, "Title"},
        {"all outlines of three", item("showAllDisplayBoxesOnScreen"),
         [](MenuState &s) { s.onScreenDisplayBoxes = 7; }, true, false, "Title"},
        {"no outlines", item("showNoDisplayBoxesOnScreen"), none, true, true, "Title"},
        {"trim outline on", item("showDisplayBoxOnScreen", 4), [](MenuState &s) { s.onScreenDisplayBoxes = 5; }, true,
         true, "Title"},
        {"bleed outline off", item("showDisplayBoxOnScreen", 2), [](MenuState &s) { s.onScreenDisplayBoxes = 13; },
         true, false, "Title"},
        {"single of continuous single", item("setSingleSheets"), [](MenuState &s) { s.displayMode = 1; }, true, true,
         "Title"},
        {"single of two pages", item("setSingleSheets"), [](MenuState &s) { s.displayMode = 2; }, true, false,
         "Title"},
        {"facing of continuous two", item("setFacingSheets"), [](MenuState &s) { s.displayMode = 3; }, true, true,
         "Title"},
        {"continuous of two pages", item("toggleContinuousDisplay"), [](MenuState &s) { s.displayMode = 2; }, true,
         false, "Title"},
        {"continuous of continuous two", item("toggleContinuousDisplay"), [](MenuState &s) { s.displayMode = 3; },
         true, true, "Title"},
        {"book", item("toggleBookMode"), [](MenuState &s) { s.displaysAsBook = true; }, true, true, "Title"},
        {"no page breaks", item("toggleShowsSheetBreaks"), [](MenuState &s) { s.displaysPageBreaks = false; }, true,
         false, "Title"},
        {"zoom to width", item("toggleAutoZoomState"), [](MenuState &s) { s.autoScales = true; }, true, true, "Title"},
        {"actual size at 1", item("actualSize"), none, true, true, "Title"},
        {"actual size at 0.999", item("actualSize"), [](MenuState &s) { s.scaleFactor = 0.999; }, true, false,
         "Title"},
        {"trim marks", item("toggleTrimMarks"), [](MenuState &s) { s.drawsTrimMarks = true; }, true, true, "Title"},
        {"bleed marks off", item("toggleBleedMarks"), [](MenuState &s) { s.drawsTrimMarks = true; }, true, false,
         "Title"},
        {"registration marks", item("toggleRegistrationMarks"), [](MenuState &s) { s.drawsRegistrationMarks = true; },
         true, true, "Title"},
        {"slot borders", item("toggleSlotBorders"), [](MenuState &s) { s.drawsSlotBorders = true; }, true, true,
         "Title"},
        {"page borders", item("togglePageBorders"), [](MenuState &s) { s.drawsPageBorders = true; }, true, true,
         "Title"},
        {"color bar", item("toggleColorsBar"), [](MenuState &s) { s.drawsColorsBar = true; }, true, true, "Title"},
        {"gray bar", item("toggleGraysBar"), [](MenuState &s) { s.drawsGraysBar = true; }, true, true, "Title"},
        {"mirroring", item("togglePageMirroring"), [](MenuState &s) { s.mirrorPrint = true; }, true, true, "Title"},
        {"grid", item("toggleShowGrid"), [](MenuState &s) { s.showGrid = true; }, true, true, "Title"},
        {"snap off", item("toggleSnapToGrid"), [](MenuState &s) { s.showGrid = true; }, true, false, "Title"},
        {"speak the document", item("startSpeaking"), none, true, {}, "Start Speaking (Document)"},
        {"speak the selection again", item("startSpeaking"),
         [](MenuState &s) {
             // The title has two independent parts. Speaking turns Start into Restart, and a text
             // selection turns Document into Selection. The row before has neither and reads Start
             // Speaking (Document).
             s.hasTextSelection = true;
             s.speaking = true;
         },
         true, {}, "Restart Speaking (Selection)"},
        {"speak while a file renders", item("startSpeaking"),
         [](MenuState &s) {
             // Rendering to a file disables the item, but the title still follows speaking. No
             // text is selected, so it names the document.
             s.speaking = true;
             s.renderingSpeech = true;
         },
         false, {}, "Restart Speaking (Document)"},
        {"stop while silent", item("stopSpeaking"), none, false, {}, "Title"},
        {"stop while speaking", item("stopSpeaking"), [](MenuState &s) { s.speaking = true; }, true, {}, "Title"},
        {"speech to a file without copying", item("saveSpeechToAIFF"),
         [](MenuState &s) { s.masterAllowsCopying = false; }, false, {}, "Title"},
        {"find", item("performFindPanelAction", 1), none, true, {}, "Title"},
        {"find next at the last", item("performFindPanelAction", 2), [](MenuState &s) { s.findCanSelectPrevious = true; },
         false, {}, "Title"},
        {"find next", item("performFindPanelAction", 2), [](MenuState &s) { s.findCanSelectNext = true; }, true, {},
         "Title"},
        {"find previous at the first", item("performFindPanelAction", 3), [](MenuState &s) { s.findCanSelectNext = true; },
         false, {}, "Title"},
        {"find with no selection", item("performFindPanelAction", 7), none, false, {}, "Title"},
        {"find with a selection", item("performFindPanelAction", 7), [](MenuState &s) { s.hasTextSelection = true; },
         true, {}, "Title"},
        {"find tags 4 to 6", item("performFindPanelAction", 5), none, true, {}, "Title"},
        {"jump to no selection", item("centerSelectionInVisibleArea"), none, false, {}, "Title"},
        {"save as without pages", item("saveDocumentAs"), none, false, {}, "Title"},
        {"save as", item("saveDocumentAs"), [](MenuState &s) { s.pageCount = 1; }, true, {}, "Title"},
        {"save as of an encrypted master that forbids copying", item("saveDocumentAs"),
         [](MenuState &s) {
             // The page is there so that only the permission can disable the item; without a page
             // the command is expected to be disabled anyway. Plain saving differs, being enabled
             // in the default state, which has no pages.
             s.pageCount = 1;
             s.masterAllowsCopying = false;
         },
         false, {}, "Title"},
        {"export of a master that forbids copying", item("exportSingleFile"),
         [](MenuState &s) { s.masterAllowsCopying = false; }, false, {}, "Title"},
        {"even and odd of a master that forbids copying", item("exportEvenOdd"),
         [](MenuState &s) { s.masterAllowsCopying = false; }, false, {}, "Title"},
        {"selection export from the thumbnails", item("exportPDFSelectionAction"),
         [](MenuState &s) {
             // Which selection counts depends on the list tab. In tab 2 a selected page is enough,
             // as it is in the first table, where no tab is set.
             s.selectedListTab = 2;
             s.selectedPageCount = 1;
         },
         true, {}, "Title"},
        {"selection export from the sheets list", item("exportPDFSelectionAction"),
         [](MenuState &s) {
             // In tab 1 a selected page does not count, although the same page would do in tab 2.
             s.selectedListTab = 1;
             s.selectedPageCount = 1;
         },
         false, {}, "Title"},
        {"selection export of sheets", item("exportPDFSelectionAction"),
         [](MenuState &s) {
             // Sheets have their own count, and it is the one that matters in this tab. No page is
             // selected here, so the answer cannot come from the pages.
             s.selectedListTab = 1;
             s.selectedSheetCount = 1;
         },
         true, {}, "Title"},
        {"selection export from the find results", item("exportPDFSelectionAction"),
         [](MenuState &s) {
             // The page stays selected while the find results are in front, and it must not be
             // taken for the selection to export.
             s.selectedListTab = 3;
             s.selectedPageCount = 1;
         },
         false, {}, "Title"},
        {"forward in mode 3", item("doMoveObjectsForward"),
         [](MenuState &s) {
             // Two objects are selected, so the mode alone disables the item. Changing the order
             // is expected to work in modes 1 and 2 only, whereas the table for the edit commands
             // has mode 3 delete and distribute objects.
             s.viewMode = 3;
             s.selectedObjectCount = 2;
         },
         false, {}, "Title"},
        {"to front with one object in mode 2", item("doMoveObjectsToFront"),
         [](MenuState &s) {
             // One object is enough to change the order, unlike aligning, which takes two.
             s.viewMode = 2;
             s.selectedObjectCount = 1;
         },
         true, {}, "Title"},
        {"to back with nothing", item("doMoveObjectsToBack"), [](MenuState &s) { s.viewMode = 2; }, false, {},
         "Title"},
        {"backward in mode 1", item("doMoveObjectsBackward"),
         [](MenuState &s) {
             // The same count as in mode 2, to show that the order commands accept mode 1 as well.
             s.viewMode = 1;
             s.selectedObjectCount = 1;
         },
         true, {}, "Title"},
    };
    expectValidations(cases);
}

} // namespace

// The page view's edit commands while the pages list has no focus: by the
// view's mode, its selection and the master's permission to copy.
TEST(MenuValidation, TheViewsEditCommandsFollowItsModeAndSelection)
{
    // Makes the change for a row: a focused view in the given mode with so many objects selected.
    // Copying is allowed unless a row says otherwise, so rows about the mode or the count do not
    // depend on the permission.
    const auto objects = [](int mode, int count, bool allowsCopying = true) {
        // Copies the three arguments, because the inner function runs only in expectValidations,
        // long after this call has returned and its parameters are gone.
        return [=](MenuState &s) {
            // With the focus in the view, an object mode decides what delete means: in mode 2 with
            // no object, two selected pages do not enable it. In mode 0 the selected pages count
            // again.
            s.viewFocused = true;
            s.viewMode = mode;
            s.selectedObjectCount = count;
            // Without this permission, copy, cut and delete are all expected to be disabled, even
            // with objects selected.
            s.masterAllowsCopying = allowsCopying;
        };
    };
    // In mode 4 copy and cut are expected to be disabled despite a selected object, and so is
    // selecting all, which in mode 2 works with nothing selected. Counts matter next: aligning
    // takes two objects and distributing three, so two can be aligned but not distributed. Font
    // and text colour follow separate flags. A text box that takes a font is not thereby open to a
    // text colour, and in mode 0 even the font flag does not help. Pasting into the view needs
    // viewPasteable and no imposition; pages ready to paste do not enable it.
    const ValidationCase cases[] = {
        {"copy of shapes", item("copy"), objects(2, 1), true, {}, "Title"},
        {"copy of no object", item("copy"), objects(1, 0), false, {}, "Title"},
        {"copy of an area", item("copy"), objects(4, 1), false, {}, "Title"},
        {"copy of objects forbidden", item("copy"), objects(3, 2, false), false, {}, "Title"},
        {"copy of text forbidden", item("copy"),
         [](MenuState &s) { s.hasTextSelection = true, s.masterAllowsCopying = false; }, false, {}, "Title"},
        {"cut of annotations", item("cut"), objects(1, 2), true, {}, "Title"},
        {"cut in browsing", item("cut"), objects(0, 1), false, {}, "Title"},
        {"cut of an area", item("cut"), objects(4, 1), false, {}, "Title"},
        {"cut of objects forbidden", item("cut"), objects(2, 1, false), false, {}, "Title"},
        {"duplicate of shapes", item("duplicate"), objects(2, 1), true, {}, "Title"},
        {"delete of objects", item("delete"), objects(3, 1), true, {}, "Title"},
        {"delete of no object", item("delete"),
         [&](MenuState &s) { objects(2, 0)(s), s.selectedPageCount = 2; }, false, {}, "Title"},
        {"delete of objects forbidden", item("delete"), objects(2, 1, false), false, {}, "Title"},
        {"delete in browsing takes pages", item("delete"),
         [&](MenuState &s) { objects(0, 0)(s), s.selectedPageCount = 1; }, true, {}, "Title"},
        {"paste into the view", item("paste"), [](MenuState &s) { s.viewPasteable = true; }, true, {}, "Title"},
        {"paste under imposition", item("paste"), [](MenuState &s) { s.viewPasteable = true, s.impositionMode = 1; },
         false, {}, "Title"},
        {"paste of pages into the view", item("paste"), [](MenuState &s) { s.pagesPasteable = true; }, false, {},
         "Title"},
        {"select all of an area", item("selectAll"), objects(4, 0), false, {}, "Title"},
        {"select all shapes", item("selectAll"), objects(2, 0), true, {}, "Title"},
        {"align one object", item("alignObjects", 3), objects(2, 1), false, {}, "Title"},
        {"align two objects", item("alignObjects", 3), objects(2, 2), true, {}, "Title"},
        {"distribute two objects", item("distributeObjects", 1), objects(2, 2), false, {}, "Title"},
        {"distribute three objects", item("distributeObjects", 1), objects(3, 3), true, {}, "Title"},
        {"font of a text box", item("changeFont"), [&](MenuState &s) { objects(2, 1)(s), s.selectionTakesFont = true; },
         true, {}, "Title"},
        {"font of rectangles", item("changeFont"), objects(2, 2), false, {}, "Title"},
        {"font in browsing", item("changeFont"), [&](MenuState &s) { objects(0, 1)(s), s.selectionTakesFont = true; },
         false, {}, "Title"},
        {"colour of a field", item("changeTextColor"),
         [&](MenuState &s) { objects(1, 1)(s), s.selectionTakesTextColor = true; }, true, {}, "Title"},
        {"colour of a text box", item("changeTextColor"),
         [&](MenuState &s) { objects(2, 1)(s), s.selectionTakesFont = true; }, false, {}, "Title"},
    };
    // Some rows call objects(...)(s) and then set one more field. They refer to objects by
    // reference, which holds because the whole table is run before this function returns.
    expectValidations(cases);
}
