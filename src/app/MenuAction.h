/*
 * Holds the action names as character arrays that menu items, and whatever handles them, refer to
 * by constant, so that a misspelt action fails to compile instead of silently matching nothing.
 * Being inline constexpr, each array is one object shared by every source file that includes the
 * header. Each constant is spelled like its text, except deleteSelected. Some actions serve
 * several menu items, which are then distinguished by an integer tag. notYetBuilt lists a few of
 * the same constants, and isNotYetBuilt searches that list.
 */
#pragma once

#include <QString>

// The action of every menu command, declared once: the menu model names its
// items' actions with these, validation keys its rules by them, and windows
// register their handlers under them. A new command starts here.
namespace MenuAction {

inline constexpr char openDocument[] = "openDocument";
// Sent by every entry of Open Recent; the tag is the document's index, from 0, in the list the
// submenu was filled from.
inline constexpr char openRecentDocument[] = "openRecentDocument";
inline constexpr char performClose[] = "performClose";
inline constexpr char saveDocument[] = "saveDocument";
inline constexpr char saveDocumentAs[] = "saveDocumentAs";
inline constexpr char revertDocumentToSaved[] = "revertDocumentToSaved";
// The menu shows this as Export as PDF; exportPDFSelectionAction is the one for the selected
// pages.
inline constexpr char exportSingleFile[] = "exportSingleFile";
inline constexpr char exportPDFSelectionAction[] = "exportPDFSelectionAction";
inline constexpr char explode[] = "explode";
inline constexpr char exportEvenOdd[] = "exportEvenOdd";
inline constexpr char exportBitmaps[] = "exportBitmaps";
inline constexpr char exportText[] = "exportText";
inline constexpr char exportAnnotationsAsFDF[] = "exportAnnotationsAsFDF";
inline constexpr char exportFormData[] = "exportFormData";
inline constexpr char importFiles[] = "importFiles";
inline constexpr char interleaveFiles[] = "interleaveFiles";
inline constexpr char overlayPDFDocument[] = "overlayPDFDocument";
inline constexpr char importAnnotationsFromPDFDocuments[] = "importAnnotationsFromPDFDocuments";
// Takes in annotations, as its menu title says; form data has importFormData.
inline constexpr char importFDF[] = "importFDF";
inline constexpr char importFormData[] = "importFormData";
inline constexpr char runPageLayout[] = "runPageLayout";
inline constexpr char printDocument[] = "printDocument";
inline constexpr char terminate[] = "terminate";
inline constexpr char undo[] = "undo";
inline constexpr char redo[] = "redo";
inline constexpr char cut[] = "cut";
inline constexpr char copy[] = "copy";
inline constexpr char paste[] = "paste";
inline constexpr char duplicate[] = "duplicate";
// The text is "delete", which can't be the constant's name because it is a C++ keyword. Two items
// send it, Delete in the Edit menu and Delete Pages in the Pages menu, so its handler serves both.
inline constexpr char deleteSelected[] = "delete";
inline constexpr char selectAll[] = "selectAll";
inline constexpr char selectAllPages[] = "selectAllPages";
inline constexpr char selectOddPages[] = "selectOddPages";
inline constexpr char selectEvenPages[] = "selectEvenPages";
inline constexpr char selectAlternatingPages[] = "selectAlternatingPages";
inline constexpr char invertPageSelection[] = "invertPageSelection";
// Tags: 1 find, 2 find next, 3 find previous, 7 use the selection for find.
inline constexpr char performFindPanelAction[] = "performFindPanelAction";
inline constexpr char showOutlineFindPanel[] = "showOutlineFindPanel";
inline constexpr char indentOutlinesAsFirstChildren[] = "indentOutlinesAsFirstChildren";
inline constexpr char showAppPreferencesPanel[] = "showAppPreferencesPanel";
inline constexpr char startSpeaking[] = "startSpeaking";
inline constexpr char stopSpeaking[] = "stopSpeaking";
inline constexpr char saveSpeechToAIFF[] = "saveSpeechToAIFF";
inline constexpr char zoomIn[] = "zoomIn";
inline constexpr char zoomOut[] = "zoomOut";
inline constexpr char actualSize[] = "actualSize";
// Behind the menu's Zoom to Width, which is a toggle, unlike the three zoom commands above.
inline constexpr char toggleAutoZoomState[] = "toggleAutoZoomState";
inline constexpr char setSingleSheets[] = "setSingleSheets";
inline constexpr char setFacingSheets[] = "setFacingSheets";
inline constexpr char toggleContinuousDisplay[] = "toggleContinuousDisplay";
inline constexpr char toggleBookMode[] = "toggleBookMode";
inline constexpr char toggleShowsSheetBreaks[] = "toggleShowsSheetBreaks";
// Tags: 0 media box, 1 crop, 2 bleed, 3 trim, 4 art.
inline constexpr char switchDisplayBox[] = "switchDisplayBox";
// Tags are bits, not the numbers of switchDisplayBox: 1 crop, 2 bleed, 4 trim, 8 art. The media
// box has none.
inline constexpr char showDisplayBoxOnScreen[] = "showDisplayBoxOnScreen";
// This and the next need no tag: they stand for the whole set of outlines, on or off.
inline constexpr char showAllDisplayBoxesOnScreen[] = "showAllDisplayBoxesOnScreen";
inline constexpr char showNoDisplayBoxesOnScreen[] = "showNoDisplayBoxesOnScreen";
// The printer's marks, from here to togglePageMirroring, are switched one by one, so each has an
// action of its own.
inline constexpr char toggleTrimMarks[] = "toggleTrimMarks";
inline constexpr char toggleBleedMarks[] = "toggleBleedMarks";
inline constexpr char toggleRegistrationMarks[] = "toggleRegistrationMarks";
inline constexpr char toggleSlotBorders[] = "toggleSlotBorders";
inline constexpr char togglePageBorders[] = "togglePageBorders";
inline constexpr char toggleColorsBar[] = "toggleColorsBar";
inline constexpr char toggleGraysBar[] = "toggleGraysBar";
inline constexpr char togglePageMirroring[] = "togglePageMirroring";
inline constexpr char toggleShowGrid[] = "toggleShowGrid";
inline constexpr char toggleSnapToGrid[] = "toggleSnapToGrid";
inline constexpr char toggleOutlineBarState[] = "toggleOutlineBarState";
inline constexpr char toggleLightTableState[] = "toggleLightTableState";
// The menu words this the other way round, as Deactivate Links, so the item's sense is the
// opposite of links being active.
inline constexpr char toggleLinkActivation[] = "toggleLinkActivation";
// Shown as Jump to Selection in the Find submenu, though it is not one of the find panel's tagged
// actions.
inline constexpr char centerSelectionInVisibleArea[] = "centerSelectionInVisibleArea";
// Tags: 0 browse, 1 annotations, 2 shapes, 3 annotations and shapes, 4 area.
inline constexpr char doSetViewMode[] = "doSetViewMode";
// The creation tools; the tags are the tool codes, or the kind of markup,
// note icon or button.
inline constexpr char armTool[] = "armTool";
// Tags: 0 highlight, 1 strike out, 2 underline.
inline constexpr char markupSelection[] = "markupSelection";
// Tags name the note's icon: 0 comment, 1 key, 2 note, 3 help, 4 new paragraph, 5 paragraph, 6
// insert.
inline constexpr char addTextAnnotation[] = "addTextAnnotation";
// Tags: 0 push button, 1 radio button, 2 check box. Text and choice fields are drawn with armTool
// instead.
inline constexpr char addButtonAnnotation[] = "addButtonAnnotation";
inline constexpr char checkWithCheck[] = "checkWithCheck";
inline constexpr char checkWithCrossMark[] = "checkWithCrossMark";
inline constexpr char clearAllFormFields[] = "clearAllFormFields";
inline constexpr char showGridDialog[] = "showGridDialog";
inline constexpr char showDocumentSettingsEditor[] = "showDocumentSettingsEditor";
inline constexpr char toggleFullscreenMode[] = "toggleFullscreenMode";
inline constexpr char showInspectorPanel[] = "showInspectorPanel";
inline constexpr char orderFrontColorPanel[] = "orderFrontColorPanel";
// Also in notYetBuilt, and its menu item needs the MediaBrowser facility besides; the two
// conditions are separate.
inline constexpr char showMediaLibraryPanel[] = "showMediaLibraryPanel";
inline constexpr char goToFirstPage[] = "goToFirstPage";
inline constexpr char goToPreviousPage[] = "goToPreviousPage";
inline constexpr char goToNextPage[] = "goToNextPage";
inline constexpr char goToLastPage[] = "goToLastPage";
inline constexpr char goBack[] = "goBack";
inline constexpr char goForward[] = "goForward";
inline constexpr char goToPageAction[] = "goToPageAction";
// The four stacking moves are separate actions, where alignment and distribution below use one
// action with tags.
inline constexpr char doMoveObjectsForward[] = "doMoveObjectsForward";
inline constexpr char doMoveObjectsBackward[] = "doMoveObjectsBackward";
inline constexpr char doMoveObjectsToFront[] = "doMoveObjectsToFront";
inline constexpr char doMoveObjectsToBack[] = "doMoveObjectsToBack";
// Tags: 0 left edges, 1 right edges, 2 bottom edges, 3 top edges, 4 vertical
// centres, 5 horizontal centres.
inline constexpr char alignObjects[] = "alignObjects";
// Tags: 0 centres horizontally, 1 centres vertically, 2 free space
// horizontally, 3 free space vertically.
inline constexpr char distributeObjects[] = "distributeObjects";
// The font and text colour of the selected objects, chosen in a dialog.
inline constexpr char changeFont[] = "changeFont";
inline constexpr char changeTextColor[] = "changeTextColor";
inline constexpr char groupObjects[] = "groupObjects";
inline constexpr char ungroupObjects[] = "ungroupObjects";
inline constexpr char rotateLeft[] = "rotateLeft";
inline constexpr char rotateRight[] = "rotateRight";
inline constexpr char reverseSelectedPages[] = "reverseSelectedPages";
inline constexpr char relabelPages[] = "relabelPages";
inline constexpr char renameSourceNames[] = "renameSourceNames";
inline constexpr char mergeSelectedPagesVertically[] = "mergeSelectedPagesVertically";
inline constexpr char mergeSelectedPagesHorizontally[] = "mergeSelectedPagesHorizontally";
inline constexpr char detachPageFromBase[] = "detachPageFromBase";
// Its menu item carries tag 5, and that of displayImposedDocumentAction tag 6, although the
// actions already differ.
inline constexpr char displayMasterDocumentAction[] = "displayMasterDocumentAction";
inline constexpr char displayImposedDocumentAction[] = "displayImposedDocumentAction";
inline constexpr char promoteImposedDocumentToMasterDocumentAction[] = "promoteImposedDocumentToMasterDocumentAction";
// Tags: 0 portrait, 1 landscape, 2 automatic.
inline constexpr char setSheetOrientationAction[] = "setSheetOrientationAction";
inline constexpr char showImpositionsEditor[] = "showImpositionsEditor";
inline constexpr char toggleRemoteControlListening[] = "toggleRemoteControlListening";
inline constexpr char checkForUpdates[] = "checkForUpdates";
inline constexpr char includeBetasInUpdates[] = "includeBetasInUpdates";
inline constexpr char showOnlineUserGuide[] = "showOnlineUserGuide";
inline constexpr char showAboutPanel[] = "showAboutPanel";
inline constexpr char orderFrontFeedbackWindow[] = "orderFrontFeedbackWindow";
inline constexpr char orderFrontBugReportWindow[] = "orderFrontBugReportWindow";
// The tag is the imposition mode: 0 for none, n for the n-th template of the library.
inline constexpr char setImpositionModeAction[] = "setImpositionModeAction";
// The tag is the one the template's own item carries, passed through as it is; resetMediaBoxAction
// goes without.
inline constexpr char mediaBoxTemplatesMenuAction[] = "mediaBoxTemplatesMenuAction";
inline constexpr char resetMediaBoxAction[] = "resetMediaBoxAction";
inline constexpr char autoCreateOutlineAction[] = "autoCreateOutlineAction";
inline constexpr char autoCreateOutlinesFromLinks[] = "autoCreateOutlinesFromLinks";
inline constexpr char linkTocLinesToCorrespondingPages[] = "linkTocLinesToCorrespondingPages";
inline constexpr char linkIndexLinesToCorrespondingPages[] = "linkIndexLinesToCorrespondingPages";
inline constexpr char autoLinkFormulaAction[] = "autoLinkFormulaAction";

// Commands whose work is still to be built: their items show, disabled, as
// no window handles them.
inline constexpr const char *notYetBuilt[] = {
    orderFrontColorPanel,
    showMediaLibraryPanel,
    checkForUpdates,
    includeBetasInUpdates,
};

// True for an action in the list above. The text is compared, not the address, so a QString made
// from a constant matches. False says only that the name isn't listed, and is also the answer for
// an empty or unknown name. Once a command is built, its entry has to leave the list.
bool isNotYetBuilt(const QString &action);

} // namespace MenuAction
