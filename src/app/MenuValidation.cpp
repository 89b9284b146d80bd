/*
 * Works out the title, enabled state and tick of a menu item from a MenuState. A table maps action
 * names to rules, closures that mostly come from the small factory functions above it; many of
 * these take pointers to members of MenuState, so that one factory serves many flags or counts.
 * validateMenuItem starts from the item's own title, lets the rule of its action change the
 * result, and then turns off items that nobody handles or whose platform facility is absent. Rules
 * read the state and write only the result, so the table can be built once and shared by later
 * calls.
 */
#include "MenuValidation.h"

#include "app/MenuAction.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace {

using Rule = std::function<void(MenuItemValidation &, const MenuItem &, const MenuState &)>;

// The context has to match the "MainMenu" given to QT_TRANSLATE_NOOP in the table. Under another
// one the lookup would miss the translations and give back the source text.
QString tr(const char *text)
{
    return QCoreApplication::translate("MainMenu", text);
}

// The member to read is fixed when the table is built, but its value is read from the state of
// each validation.
Rule enabledWhen(bool MenuState::*flag)
{
    return [flag](MenuItemValidation &v, const MenuItem &, const MenuState &s) { v.enabled = s.*flag; };
}

Rule checkedWhen(bool MenuState::*flag)
{
    // Assigning false matters as much as true: a value in checked, whichever it is, makes the
    // action checkable, while an item whose rule never assigns it shows no tick box.
    return [flag](MenuItemValidation &v, const MenuItem &, const MenuState &s) { v.checked = s.*flag; };
}

Rule checkedWhenTagIs(int MenuState::*value)
{
    // For items that share an action and differ by tag, so that they act like a group of radio
    // buttons. With impositionMode at 2, the setImpositionModeAction item with tag 2 is ticked and
    // its siblings with tags 0 and 1 are not.
    return [value](MenuItemValidation &v, const MenuItem &item, const MenuState &s) {
        v.checked = item.tag == s.*value;
    };
}

// Switches between the master and its sheets: only while an imposition is
// active, checked for the one shown.
Rule whileImposed(std::optional<MenuState::ShownDocument> shown = std::nullopt)
{
    return [shown](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.enabled = s.impositionMode != 0;
        // Without a document to compare with, as for promoteImposedDocumentToMasterDocumentAction,
        // the item is only enabled or disabled and gets no tick.
        if (shown)
            v.checked = s.shownDocument == *shown;
    };
}

// One number holds two choices, single or facing and continuous or not, so each item is ticked for
// two modes. The table gives 0 and 1 to setSingleSheets, 2 and 3 to setFacingSheets, and 1 and 3
// to toggleContinuousDisplay: mode 3 ticks the last two, mode 0 the first alone.
Rule checkedWhenDisplayModeIn(int first, int second)
{
    return [=](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.checked = s.displayMode == first || s.displayMode == second;
    };
}

// The tag is one bit of the outlined boxes' mask.
Rule onScreenBox()
{
    return [](MenuItemValidation &v, const MenuItem &item, const MenuState &s) {
        // With crop and trim outlined the mask is 1 + 4 = 5. The item with tag 4 gives 5 & 4 = 4
        // and is ticked; the one with tag 2 gives 0 and is not.
        v.checked = (s.onScreenDisplayBoxes & unsigned(item.tag)) != 0;
    };
}

// Compares the whole mask, not single bits. The table passes 15 (1 + 2 + 4 + 8) for all boxes and
// 0 for none, so a mask of 5 ticks neither of those two items.
Rule onScreenBoxesAre(unsigned mask)
{
    return [mask](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.checked = s.onScreenDisplayBoxes == mask;
    };
}

// The find panel's actions by the item's tag: 1 show, 2 next, 3 previous,
// 7 use the selection; other tags have nothing to wait for.
Rule findPanelAction()
{
    // Each case replaces the enabled value; the default leaves it as validateMenuItem passed it
    // in.
    return [](MenuItemValidation &v, const MenuItem &item, const MenuState &s) {
        switch (item.tag) {
        case 2: v.enabled = s.findCanSelectNext; break;
        case 3: v.enabled = s.findCanSelectPrevious; break;
        case 7: v.enabled = s.hasTextSelection; break;
        default: break;
        }
    };
}

// The title says whether the selection or the whole document will be read,
// and whether reading starts or starts over; not while a file renders.
Rule speakingTitle()
{
    return [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.enabled = !s.renderingSpeech;
        const QString verb = s.speaking ? tr("Restart") : tr("Start");
        // The verb is put into a whole translated phrase, so a language can place it where its
        // grammar wants it. With text selected while reading is under way the title becomes
        // "Restart Speaking (Selection)"; the item's own title is dropped in each case.
        v.title = (s.hasTextSelection ? tr("%1 Speaking (Selection)") : tr("%1 Speaking (Document)")).arg(verb);
    };
}

// The selected pages leave as a PDF from the list that holds them: the
// pages list or the thumbnails, or the sheets list.
Rule exportingSelection()
{
    return [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        // The shown list decides which selection counts, so a selection in a hidden list does not
        // help: with the sheets list (1) shown, three selected pages and no selected sheet leave
        // the item disabled. The find results (3) have no pages to give and fall to the default.
        switch (s.selectedListTab) {
        case 0:
        case 2: v.enabled = s.selectedPageCount >= 1; break;
        case 1: v.enabled = s.selectedSheetCount >= 1; break;
        default: v.enabled = false; break;
        }
        // Comes after the switch so that the master's permission limits the result of every list
        // alike.
        v.enabled = v.enabled && s.masterAllowsCopying;
    };
}

// Moves the selected objects in their page's stacking order: not while
// annotations and shapes are edited together.
Rule stackingObjects()
{
    return [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        // Mode 3 is the one in which annotations and shapes are edited together; there the item
        // stays off however many objects are selected.
        v.enabled = s.viewMode != 3 && s.selectedObjectCount >= 1;
    };
}

// Despite the name, the count can be any int member: the table also passes selected objects and
// selected outline items. The bound is inclusive, so distributeObjects with 3 is off for two
// objects and on for three.
Rule enabledWithPages(int MenuState::*count, int atLeast)
{
    return [count, atLeast](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.enabled = s.*count >= atLeast;
    };
}

Rule undoHistory(bool MenuState::*possible, QString MenuState::*title)
{
    return [possible, title](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.enabled = s.*possible;
        // With an empty history title the item keeps the one from the model, so the menu never
        // shows a blank line for undo or redo.
        if (!(s.*title).isEmpty())
            v.title = s.*title;
    };
}

// A panel's toggle names what choosing it will do.
Rule showOrHide(bool MenuState::*visible, const char *show, const char *hide)
{
    // The two texts are kept as bare pointers and must outlive the table, as string literals do.
    // They are translated at each validation rather than when the table is built, so a translator
    // installed later still takes effect.
    return [=](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.title = s.*visible ? tr(hide) : tr(show);
    };
}

// The content may leave the document only when its master allows copying.
Rule exportingContent()
{
    return enabledWhen(&MenuState::masterAllowsCopying);
}

// Pages taken out of the pages list, to the clipboard or away: selected
// pages of a master that allows copying.
bool takingPages(const MenuState &s)
{
    // The permission counts for cut and for Delete in the pages list too, since both ask this
    // function: with a master that forbids copying, pages cannot be removed that way either.
    return s.selectedPageCount >= 1 && s.masterAllowsCopying;
}

// The page view's objects: annotations, shapes or both, by its mode.
bool editsObjects(const MenuState &s)
{
    return s.viewMode >= 1 && s.viewMode <= 3;
}

// Objects taken out of the page view, to the clipboard or away.
bool takingObjects(const MenuState &s)
{
    // Of the modes 0 to 4, this leaves 1 to 3, the same ones editsObjects accepts.
    return s.masterAllowsCopying && s.viewMode != 0 && s.viewMode != 4 && s.selectedObjectCount >= 1;
}

// What the page view copies: the selected text in browsing, the selected
// objects while editing them.
bool viewCopies(const MenuState &s)
{
    if (!s.masterAllowsCopying)
        return false;
    // The conditional binds more loosely than &&, so the object count is asked for only outside
    // mode 0. In mode 0 selected text is enough, and in mode 4 editsObjects is false and nothing
    // can be copied.
    return s.viewMode == 0 ? s.hasTextSelection : editsObjects(s) && s.selectedObjectCount >= 1;
}

// Changes the pages the window shows: the master's, one at least.
Rule onMasterPages()
{
    return [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        // While the imposed sheets are shown the item is off even though the master has pages.
        v.enabled = s.shownDocument == MenuState::ShownDocument::Master && s.pageCount >= 1;
    };
}

const QHash<QString, Rule> &rules()
{
    // Built on the first call and then shared, so a rule must not capture anything that belongs to
    // one window or one state. List an action once: QHash keeps a single value per key, and a
    // second line for the same action would replace the first.
    static const QHash<QString, Rule> table = {
        {MenuAction::toggleRemoteControlListening, checkedWhen(&MenuState::remoteControlListening)},
        {MenuAction::terminate, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             v.enabled = !s.showingFullscreen;
         }},
        {MenuAction::showInspectorPanel,
         showOrHide(&MenuState::inspectorVisible, QT_TRANSLATE_NOOP("MainMenu", "Show Inspector"),
                    QT_TRANSLATE_NOOP("MainMenu", "Hide Inspector"))},
        {MenuAction::showMediaLibraryPanel,
         showOrHide(&MenuState::mediaLibraryVisible, QT_TRANSLATE_NOOP("MainMenu", "Show Media Library"),
                    QT_TRANSLATE_NOOP("MainMenu", "Hide Media Library"))},
        {MenuAction::orderFrontColorPanel,
         showOrHide(&MenuState::colorPanelVisible, QT_TRANSLATE_NOOP("MainMenu", "Show Colors"),
                    QT_TRANSLATE_NOOP("MainMenu", "Hide Colors"))},
        {MenuAction::showImpositionsEditor, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // Unlike the panels above, this item does not turn into a "Hide" command; it keeps
             // its title and is off while the editor is visible.
             v.enabled = !s.impositionsEditorVisible;
         }},
        {MenuAction::toggleFullscreenMode, checkedWhen(&MenuState::showingFullscreen)},
        {MenuAction::setImpositionModeAction, checkedWhenTagIs(&MenuState::impositionMode)},
        {MenuAction::setSheetOrientationAction, checkedWhenTagIs(&MenuState::sheetOrientation)},
        {MenuAction::displayMasterDocumentAction, whileImposed(MenuState::ShownDocument::Master)},
        {MenuAction::displayImposedDocumentAction, whileImposed(MenuState::ShownDocument::Imposed)},
        {MenuAction::promoteImposedDocumentToMasterDocumentAction, whileImposed()},
        {MenuAction::toggleLinkActivation, checkedWhen(&MenuState::linkDeactivation)},
        {MenuAction::switchDisplayBox, checkedWhenTagIs(&MenuState::masterDisplayBox)},
        {MenuAction::showAllDisplayBoxesOnScreen, onScreenBoxesAre(15)},
        {MenuAction::showNoDisplayBoxesOnScreen, onScreenBoxesAre(0)},
        {MenuAction::showDisplayBoxOnScreen, onScreenBox()},
        {MenuAction::setSingleSheets, checkedWhenDisplayModeIn(0, 1)},
        {MenuAction::setFacingSheets, checkedWhenDisplayModeIn(2, 3)},
        {MenuAction::toggleContinuousDisplay, checkedWhenDisplayModeIn(1, 3)},
        {MenuAction::toggleBookMode, checkedWhen(&MenuState::displaysAsBook)},
        {MenuAction::toggleShowsSheetBreaks, checkedWhen(&MenuState::displaysPageBreaks)},
        {MenuAction::actualSize, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // The comparison is exact: a zoom that ends at 1.0001 is not ticked as actual size.
             v.checked = s.scaleFactor == 1.0;
         }},
        {MenuAction::toggleTrimMarks, checkedWhen(&MenuState::drawsTrimMarks)},
        {MenuAction::toggleBleedMarks, checkedWhen(&MenuState::drawsBleedMarks)},
        {MenuAction::toggleRegistrationMarks, checkedWhen(&MenuState::drawsRegistrationMarks)},
        {MenuAction::toggleSlotBorders, checkedWhen(&MenuState::drawsSlotBorders)},
        {MenuAction::togglePageBorders, checkedWhen(&MenuState::drawsPageBorders)},
        {MenuAction::toggleColorsBar, checkedWhen(&MenuState::drawsColorsBar)},
        {MenuAction::toggleGraysBar, checkedWhen(&MenuState::drawsGraysBar)},
        {MenuAction::togglePageMirroring, checkedWhen(&MenuState::mirrorPrint)},
        {MenuAction::toggleShowGrid, checkedWhen(&MenuState::showGrid)},
        {MenuAction::toggleSnapToGrid, checkedWhen(&MenuState::snapToGrid)},
        {MenuAction::startSpeaking, speakingTitle()},
        {MenuAction::stopSpeaking, enabledWhen(&MenuState::speaking)},
        {MenuAction::saveSpeechToAIFF, exportingContent()},
        {MenuAction::performFindPanelAction, findPanelAction()},
        {MenuAction::centerSelectionInVisibleArea, enabledWhen(&MenuState::hasTextSelection)},
        {MenuAction::doMoveObjectsForward, stackingObjects()},
        {MenuAction::doMoveObjectsBackward, stackingObjects()},
        {MenuAction::doMoveObjectsToFront, stackingObjects()},
        {MenuAction::doMoveObjectsToBack, stackingObjects()},
        {MenuAction::goToFirstPage, enabledWhen(&MenuState::canGoToFirstPage)},
        {MenuAction::goToPreviousPage, enabledWhen(&MenuState::canGoToPreviousPage)},
        {MenuAction::goToNextPage, enabledWhen(&MenuState::canGoToNextPage)},
        {MenuAction::goToLastPage, enabledWhen(&MenuState::canGoToLastPage)},
        {MenuAction::goBack, enabledWhen(&MenuState::canGoBack)},
        {MenuAction::goForward, enabledWhen(&MenuState::canGoForward)},
        {MenuAction::zoomIn, enabledWhen(&MenuState::canZoomIn)},
        {MenuAction::zoomOut, enabledWhen(&MenuState::canZoomOut)},
        {MenuAction::copy, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // Focus alone picks the source. With the pages list focused and no page selected,
             // copy is off even when the page view has selected text.
             v.enabled = s.pagesListFocused ? takingPages(s) : viewCopies(s);
         }},
        {MenuAction::cut, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // The view's side asks for objects, not text, so text selected in browsing (mode 0)
             // can be copied but not cut.
             v.enabled = s.pagesListFocused ? takingPages(s) : takingObjects(s);
         }},
        {MenuAction::duplicate, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // && binds tighter than the conditional, so the imposition test limits the page
             // view's objects only. With impositionMode 2, selected pages can still be duplicated
             // from the focused pages list, but objects cannot.
             v.enabled = s.pagesListFocused ? takingPages(s) : takingObjects(s) && s.impositionMode == 0;
         }},
        {MenuAction::paste, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // Grouped as in duplicate: an active imposition blocks pasting into the view, not
             // into the pages list. The master's copying permission is not asked, because pasting
             // brings content in.
             v.enabled = s.pagesListFocused ? s.pagesPasteable : s.viewPasteable && s.impositionMode == 0;
         }},
        {MenuAction::selectAll, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             v.enabled = s.viewMode != 4;
         }},
        {MenuAction::changeFont, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // Both are needed: a selection that takes a font does not count in modes 0 and 4,
             // where objects are not edited.
             v.enabled = editsObjects(s) && s.selectionTakesFont;
         }},
        {MenuAction::changeTextColor, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             v.enabled = editsObjects(s) && s.selectionTakesTextColor;
         }},
        {MenuAction::alignObjects, enabledWithPages(&MenuState::selectedObjectCount, 2)},
        {MenuAction::distributeObjects, enabledWithPages(&MenuState::selectedObjectCount, 3)},
        {MenuAction::toggleAutoZoomState, checkedWhen(&MenuState::autoScales)},
        {MenuAction::doSetViewMode, checkedWhenTagIs(&MenuState::viewMode)},
        {MenuAction::armTool, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::markupSelection, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::addTextAnnotation, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::addButtonAnnotation, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::checkWithCheck, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::checkWithCrossMark, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::clearAllFormFields, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::undo, undoHistory(&MenuState::canUndo, &MenuState::undoTitle)},
        {MenuAction::redo, undoHistory(&MenuState::canRedo, &MenuState::redoTitle)},
        {MenuAction::rotateLeft, enabledWithPages(&MenuState::selectedPageCount, 1)},
        {MenuAction::rotateRight, enabledWithPages(&MenuState::selectedPageCount, 1)},
        {MenuAction::relabelPages, enabledWithPages(&MenuState::selectedPageCount, 1)},
        // Delete in browsing takes away the selected pages: the view has
        // nothing else to.
        {MenuAction::deleteSelected, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // The first matching case decides, and the order matters. A focused page view in
             // modes 1 to 3 does not fall through to the pages: with no object selected and three
             // pages selected, Delete is off there, so it cannot remove pages while objects are
             // being edited. In mode 0 the same focus reaches the last case, and the three pages
             // enable it.
             if (s.outlinesListFocused)
                 v.enabled = s.selectedOutlineCount >= 1;
             else if (s.pagesListFocused)
                 v.enabled = takingPages(s);
             else if (s.viewFocused && editsObjects(s))
                 v.enabled = takingObjects(s);
             else
                 v.enabled = s.selectedPageCount >= 1;
         }},
        // Reversing one page changes nothing.
        {MenuAction::reverseSelectedPages, enabledWithPages(&MenuState::selectedPageCount, 2)},
        {MenuAction::selectAllPages, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::selectOddPages, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::selectEvenPages, enabledWithPages(&MenuState::pageCount, 2)},
        {MenuAction::selectAlternatingPages, enabledWithPages(&MenuState::pageCount, 1)},
        // An empty selection stays empty.
        {MenuAction::invertPageSelection, enabledWithPages(&MenuState::selectedPageCount, 1)},
        {MenuAction::renameSourceNames, enabledWithPages(&MenuState::selectedPageCount, 1)},
        {MenuAction::mergeSelectedPagesVertically, enabledWithPages(&MenuState::selectedPageCount, 2)},
        {MenuAction::mergeSelectedPagesHorizontally, enabledWithPages(&MenuState::selectedPageCount, 2)},
        {MenuAction::detachPageFromBase, enabledWithPages(&MenuState::selectedPageCount, 1)},
        {MenuAction::revertDocumentToSaved, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // A new document that was edited but has no file has nothing to go back to, and an
             // unedited one has nothing to lose.
             v.enabled = s.documentEdited && s.hasSavedFile;
         }},
        // An encrypted master that forbids copying is not written again.
        {MenuAction::saveDocument, enabledWhen(&MenuState::masterAllowsCopying)},
        {MenuAction::saveDocumentAs, [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             // Asks for a page as well, which saveDocument above does not.
             v.enabled = s.pageCount >= 1 && s.masterAllowsCopying;
         }},
        {MenuAction::exportSingleFile, exportingContent()},
        {MenuAction::explode, exportingContent()},
        {MenuAction::exportEvenOdd, exportingContent()},
        {MenuAction::exportBitmaps, exportingContent()},
        {MenuAction::exportText, exportingContent()},
        {MenuAction::exportPDFSelectionAction, exportingSelection()},
        {MenuAction::exportAnnotationsAsFDF, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::exportFormData, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::overlayPDFDocument, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::importAnnotationsFromPDFDocuments, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::importFDF, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::importFormData, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::mediaBoxTemplatesMenuAction, onMasterPages()},
        {MenuAction::resetMediaBoxAction, onMasterPages()},
        {MenuAction::autoCreateOutlineAction, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::indentOutlinesAsFirstChildren, enabledWithPages(&MenuState::selectedOutlineCount, 1)},
        {MenuAction::autoCreateOutlinesFromLinks, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::linkTocLinesToCorrespondingPages, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::linkIndexLinesToCorrespondingPages, enabledWithPages(&MenuState::pageCount, 1)},
        {MenuAction::autoLinkFormulaAction, enabledWithPages(&MenuState::pageCount, 1)},
    };
    return table;
}

} // namespace

MenuItemValidation validateMenuItem(const MenuItem &item, const MenuState &state)
{
    MenuItemValidation validation;
    validation.title = item.title;
    // An action without a rule is no error: the item keeps its own title and the defaults of
    // MenuItemValidation, and only the two tests below can still turn it off.
    if (const auto rule = rules().constFind(item.action); rule != rules().constEnd())
        (*rule)(validation, item, state);
    // This test and the next run after the rule because they may only turn an item off. A rule can
    // set enabled to true for saveDocument, yet the item ends disabled when no one handles that
    // action; title and tick stay as the rule left them.
    if (!state.handledActions.contains(item.action))
        validation.enabled = false;
    // An item that names no facility skips this test.
    if (item.needs && !state.availableFacilities.count(*item.needs))
        validation.enabled = false;
    return validation;
}
