#include "app/MenuValidation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct ValidationCase {
    const char *name;
    MenuItem item;
    std::function<void(MenuState &)> change;
    bool enabled;
    std::optional<bool> checked;
    QString title;
};

MenuItem item(const char *action, int tag = 0, std::optional<PlatformFacility> needs = std::nullopt)
{
    MenuItem item = MenuItem::command("Title", action, {}, tag);
    item.needs = needs;
    return item;
}

TEST(MenuValidation, DecidesEnabledCheckAndTitleFromTheState)
{
    using Shown = MenuState::ShownDocument;
    const auto none = [](MenuState &) {};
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
        {"master shown", item("displayMasterDocumentAction", 5), [](MenuState &s) { s.shownDocument = Shown::Master; },
         true, true, "Title"},
        {"imposed not shown", item("displayImposedDocumentAction", 6),
         [](MenuState &s) { s.shownDocument = Shown::Master; }, true, false, "Title"},
        {"master with nothing shown", item("displayMasterDocumentAction", 5), none, true, false, "Title"},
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
        {"display mode", item("setDisplayMode", 3), [](MenuState &s) { s.displayMode = 3; }, true, true, "Title"},
        {"nobody handles it", item("showInspectorPanel"), [](MenuState &s) { s.handledActions.clear(); }, false, {},
         "Show Inspector"},
        {"quit handled elsewhere only", item("terminate"),
         [](MenuState &s) { s.handledActions = {"performClose"}; }, false, {}, "Title"},
        {"nothing to undo", item("undo"), none, false, {}, "Title"},
        {"undo a named step", item("undo"),
         [](MenuState &s) {
             s.canUndo = true;
             s.undoTitle = "Undo Rotate page left";
         },
         true, {}, "Undo Rotate page left"},
        {"redo an unnamed step", item("redo"),
         [](MenuState &s) {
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
        {"any other action", item("saveDocument"), none, true, {}, "Title"},
        {"revert unchanged", item("revertDocumentToSaved"), [](MenuState &s) { s.hasSavedFile = true; }, false, {},
         "Title"},
        {"revert never saved", item("revertDocumentToSaved"), [](MenuState &s) { s.documentEdited = true; }, false,
         {}, "Title"},
        {"revert changes", item("revertDocumentToSaved"),
         [](MenuState &s) {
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
             s.selectedPageCount = 2;
             s.masterAllowsCopying = false;
         },
         false, {}, "Title"},
        {"selection export", item("exportPDFSelectionAction"), [](MenuState &s) { s.selectedPageCount = 1; }, true,
         {}, "Title"},
        {"media box template on the master", item("mediaBoxTemplatesMenuAction", 1),
         [](MenuState &s) {
             s.shownDocument = Shown::Master;
             s.pageCount = 1;
         },
         true, {}, "Title"},
        {"media box template on sheets", item("mediaBoxTemplatesMenuAction", 1),
         [](MenuState &s) {
             s.shownDocument = Shown::Imposed;
             s.pageCount = 1;
         },
         false, {}, "Title"},
        {"reset media box without pages", item("resetMediaBoxAction"),
         [](MenuState &s) { s.shownDocument = Shown::Master; }, false, {}, "Title"},
    };
    for (const ValidationCase &c : cases) {
        SCOPED_TRACE(c.name);
        MenuState state;
        state.handledActions = {c.item.action};
        c.change(state);
        const MenuItemValidation validation = validateMenuItem(c.item, state);
        EXPECT_EQ(validation.enabled, c.enabled);
        EXPECT_EQ(validation.checked, c.checked);
        EXPECT_EQ(validation.title, c.title);
    }
}

} // namespace
