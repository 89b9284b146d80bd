#include "MenuValidation.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace {

using Rule = std::function<void(MenuItemValidation &, const MenuItem &, const MenuState &)>;

QString tr(const char *text)
{
    return QCoreApplication::translate("MainMenu", text);
}

Rule enabledWhen(bool MenuState::*flag)
{
    return [flag](MenuItemValidation &v, const MenuItem &, const MenuState &s) { v.enabled = s.*flag; };
}

Rule checkedWhen(bool MenuState::*flag)
{
    return [flag](MenuItemValidation &v, const MenuItem &, const MenuState &s) { v.checked = s.*flag; };
}

Rule checkedWhenTagIs(int MenuState::*value)
{
    return [value](MenuItemValidation &v, const MenuItem &item, const MenuState &s) {
        v.checked = item.tag == s.*value;
    };
}

Rule checkedWhenShowing(MenuState::ShownDocument shown)
{
    return [shown](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.checked = s.shownDocument == shown;
    };
}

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
        if (!(s.*title).isEmpty())
            v.title = s.*title;
    };
}

// A panel's toggle names what choosing it will do.
Rule showOrHide(bool MenuState::*visible, const char *show, const char *hide)
{
    return [=](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.title = s.*visible ? tr(hide) : tr(show);
    };
}

// The content may leave the document only when its master allows copying.
Rule exportingContent(int atLeastSelected = 0)
{
    return [atLeastSelected](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.enabled = s.masterAllowsCopying && s.selectedPageCount >= atLeastSelected;
    };
}

// Changes the pages the window shows: the master's, one at least.
Rule onMasterPages()
{
    return [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
        v.enabled = s.shownDocument == MenuState::ShownDocument::Master && s.pageCount >= 1;
    };
}

const QHash<QString, Rule> &rules()
{
    static const QHash<QString, Rule> table = {
        {"toggleRemoteControlListening", checkedWhen(&MenuState::remoteControlListening)},
        {"terminate", [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             v.enabled = !s.showingFullscreen;
         }},
        {"showInspectorPanel", showOrHide(&MenuState::inspectorVisible, QT_TRANSLATE_NOOP("MainMenu", "Show Inspector"),
                                          QT_TRANSLATE_NOOP("MainMenu", "Hide Inspector"))},
        {"showMediaLibraryPanel",
         showOrHide(&MenuState::mediaLibraryVisible, QT_TRANSLATE_NOOP("MainMenu", "Show Media Library"),
                    QT_TRANSLATE_NOOP("MainMenu", "Hide Media Library"))},
        {"orderFrontColorPanel", showOrHide(&MenuState::colorPanelVisible, QT_TRANSLATE_NOOP("MainMenu", "Show Colors"),
                                            QT_TRANSLATE_NOOP("MainMenu", "Hide Colors"))},
        {"showImpositionsEditor", [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             v.enabled = !s.impositionsEditorVisible;
         }},
        {"toggleFullscreenMode", checkedWhen(&MenuState::showingFullscreen)},
        {"setImpositionModeAction", checkedWhenTagIs(&MenuState::impositionMode)},
        {"setSheetOrientationAction", checkedWhenTagIs(&MenuState::sheetOrientation)},
        {"displayMasterDocumentAction", checkedWhenShowing(MenuState::ShownDocument::Master)},
        {"displayImposedDocumentAction", checkedWhenShowing(MenuState::ShownDocument::Imposed)},
        {"goToFirstPage", enabledWhen(&MenuState::canGoToFirstPage)},
        {"goToPreviousPage", enabledWhen(&MenuState::canGoToPreviousPage)},
        {"goToNextPage", enabledWhen(&MenuState::canGoToNextPage)},
        {"goToLastPage", enabledWhen(&MenuState::canGoToLastPage)},
        {"goBack", enabledWhen(&MenuState::canGoBack)},
        {"goForward", enabledWhen(&MenuState::canGoForward)},
        {"zoomIn", enabledWhen(&MenuState::canZoomIn)},
        {"zoomOut", enabledWhen(&MenuState::canZoomOut)},
        {"copy", enabledWhen(&MenuState::hasTextSelection)},
        {"toggleAutoZoomState", checkedWhen(&MenuState::autoScales)},
        {"setDisplayMode", checkedWhenTagIs(&MenuState::displayMode)},
        {"undo", undoHistory(&MenuState::canUndo, &MenuState::undoTitle)},
        {"redo", undoHistory(&MenuState::canRedo, &MenuState::redoTitle)},
        {"rotateLeft", enabledWithPages(&MenuState::selectedPageCount, 1)},
        {"rotateRight", enabledWithPages(&MenuState::selectedPageCount, 1)},
        {"relabelPages", enabledWithPages(&MenuState::selectedPageCount, 1)},
        {"delete", enabledWithPages(&MenuState::selectedPageCount, 1)},
        // Reversing one page changes nothing.
        {"reverseSelectedPages", enabledWithPages(&MenuState::selectedPageCount, 2)},
        {"selectAllPages", enabledWithPages(&MenuState::pageCount, 1)},
        {"selectOddPages", enabledWithPages(&MenuState::pageCount, 1)},
        {"selectEvenPages", enabledWithPages(&MenuState::pageCount, 2)},
        {"renameSourceNames", enabledWithPages(&MenuState::selectedPageCount, 1)},
        {"revertDocumentToSaved", [](MenuItemValidation &v, const MenuItem &, const MenuState &s) {
             v.enabled = s.documentEdited && s.hasSavedFile;
         }},
        {"exportSingleFile", exportingContent()},
        {"explode", exportingContent()},
        {"exportEvenOdd", exportingContent()},
        {"exportBitmaps", exportingContent()},
        {"exportText", exportingContent()},
        {"exportPDFSelectionAction", exportingContent(1)},
        {"exportAnnotationsAsFDF", enabledWithPages(&MenuState::pageCount, 1)},
        {"exportFormData", enabledWithPages(&MenuState::pageCount, 1)},
        {"overlayPDFDocument", enabledWithPages(&MenuState::pageCount, 1)},
        {"importAnnotationsFromPDFDocuments", enabledWithPages(&MenuState::pageCount, 1)},
        {"importFDF", enabledWithPages(&MenuState::pageCount, 1)},
        {"importFormData", enabledWithPages(&MenuState::pageCount, 1)},
        {"mediaBoxTemplatesMenuAction", onMasterPages()},
        {"resetMediaBoxAction", onMasterPages()},
    };
    return table;
}

} // namespace

MenuItemValidation validateMenuItem(const MenuItem &item, const MenuState &state)
{
    MenuItemValidation validation;
    validation.title = item.title;
    if (const auto rule = rules().constFind(item.action); rule != rules().constEnd())
        (*rule)(validation, item, state);
    if (!state.handledActions.contains(item.action))
        validation.enabled = false;
    if (item.needs && !state.availableFacilities.count(*item.needs))
        validation.enabled = false;
    return validation;
}
