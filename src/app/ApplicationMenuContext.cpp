/*
 * Supplies a window's menus with their items, their state and the handlers for commands that
 * belong to the application and not to one window. One shared context serves the whole process;
 * its documents and remoteControl pointers may still be null, so each use here tests them first.
 * The model and the state are snapshots taken when asked for, while the handlers keep a pointer to
 * the context and look at its members only when a command runs.
 */
#include "ApplicationMenuContext.h"

#include "app/AboutPanel.h"
#include "app/ApplicationInspector.h"
#include "app/ApplicationImpositionsEditorHost.h"
#include "app/ApplicationImpositionTemplates.h"
#include "app/CrashReporter.h"
#include "app/DocumentController.h"
#include "app/FullScreenController.h"
#include "app/LinuxPlatformFacilities.h"
#include "app/MainMenuModel.h"
#include "app/MenuAction.h"
#include "app/OVApplicationPreferencesController.h"
#include "app/OutlineFindReplacePanel.h"
#include "app/UserGuide.h"
#include "app/RemoteControlController.h"
#include "document/OVMediaBoxTemplatesMenu.h"
#include "imposition/editor/OVImpositionsEditorController.h"

#include <QApplication>

ApplicationMenuContext &ApplicationMenuContext::application()
{
    // Alive until the process ends, past the application object.
    static auto *context = new ApplicationMenuContext{*new FullScreenController, *new ApplicationImpositionTemplates,
                                                      *new LinuxPlatformFacilities, QString(), nullptr};
    // The braces fill the members in the order they are declared, up to documents; remoteControl
    // and impositionEditorSelectionIndex keep their default values. Reordering the struct's
    // members means reordering this list.
    return *context;
}

std::vector<MenuItem> ApplicationMenuContext::menuModel() const
{
    // Passed on as a callable, so the list of recent documents is read when it is called, not
    // here. Without a document controller it is empty.
    const auto recent = [this] { return documents ? documents->recentDocumentURLs() : QStringList(); };
    // With no folder to read from, the media box part of the model is left empty instead of being
    // built from an empty path.
    if (supportFolder.isEmpty())
        return mainMenuModel(impositionTemplates.templates(), {}, recent);
    return mainMenuModel(impositionTemplates.templates(), OVMediaBoxTemplatesMenu(supportFolder).items(), recent);
}

MenuState ApplicationMenuContext::menuState() const
{
    MenuState state;
    state.showingFullscreen = fullScreen.isShowingFullscreen();
    state.remoteControlListening = remoteControl && remoteControl->isListening();
    state.inspectorVisible = ApplicationInspector::isInFront();
    // The pointer may be null, which counts as an editor that is not visible.
    const OVImpositionsEditorController *editor = OVImpositionsEditorController::existingImpositionsEditor();
    state.impositionsEditorVisible = editor && editor->isVisible();
    // Only these two facilities are asked about, so a menu item that depends on a further one
    // needs it added to this list.
    for (PlatformFacility facility : {PlatformFacility::MediaBrowser, PlatformFacility::SoftwareUpdate}) {
        if (facilities.isAvailable(facility))
            state.availableFacilities.insert(facility);
    }
    return state;
}

QHash<QString, MenuBarBuilder::Handler> ApplicationMenuContext::menuHandlers() const
{
    // Each handler takes an int, but only openRecentDocument uses it, as the index of the document
    // to open. The null tests sit inside the handlers, so handlers made before documents or
    // remoteControl is set begin to work once it is.
    return {
        {MenuAction::terminate,
         [this](int) {
             if (documents)
                 documents->closeAllWindowsToQuit();
             else
                 QApplication::closeAllWindows();
         }},
        {MenuAction::showOnlineUserGuide,
         [this](int) {
             if (documents)
                 openUserGuide(*documents);
         }},
        {MenuAction::showAboutPanel, [](int) { AboutPanel::sharedInstance().showPanel(); }},
        {MenuAction::showInspectorPanel, [](int) { ApplicationInspector::toggle(QApplication::activeWindow()); }},
        {MenuAction::showAppPreferencesPanel, [](int) { OVApplicationPreferencesController::showShared(); }},
        {MenuAction::showImpositionsEditor,
         [](int) { OVImpositionsEditorController::showImpositionsEditor(ApplicationImpositionsEditorHost::shared()); }},
        {MenuAction::showOutlineFindPanel, [](int) { OutlineFindReplacePanel::showShared(); }},
        {MenuAction::orderFrontFeedbackWindow, [](int) { CrashReporter::showFeedbackWindow(); }},
        {MenuAction::orderFrontBugReportWindow, [](int) { CrashReporter::showFeedbackWindow(); }},
        {MenuAction::toggleRemoteControlListening,
         [this](int) {
             if (remoteControl)
                 remoteControl->toggleRemoteControlListening();
         }},
        {MenuAction::openRecentDocument,
         [this](int index) {
             if (documents)
                 documents->openRecentDocument(index);
         }},
    };
}
