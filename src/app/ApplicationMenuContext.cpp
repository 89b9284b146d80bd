#include "ApplicationMenuContext.h"

#include "app/AboutPanel.h"
#include "app/ApplicationImpositionTemplates.h"
#include "app/DocumentController.h"
#include "app/FullScreenController.h"
#include "app/LinuxPlatformFacilities.h"
#include "app/MainMenuModel.h"
#include "app/MenuAction.h"
#include "app/ReadmeWindow.h"
#include "document/OVMediaBoxTemplatesMenu.h"

#include <QApplication>

ApplicationMenuContext &ApplicationMenuContext::application()
{
    // Alive until the process ends, past the application object.
    static auto *context = new ApplicationMenuContext{*new FullScreenController, *new ApplicationImpositionTemplates,
                                                      *new LinuxPlatformFacilities, QString(), nullptr};
    return *context;
}

std::vector<MenuItem> ApplicationMenuContext::menuModel() const
{
    const auto recent = [this] { return documents ? documents->recentDocumentURLs() : QStringList(); };
    if (supportFolder.isEmpty())
        return mainMenuModel(impositionTemplates.templates(), {}, recent);
    return mainMenuModel(impositionTemplates.templates(), OVMediaBoxTemplatesMenu(supportFolder).items(), recent);
}

MenuState ApplicationMenuContext::menuState() const
{
    MenuState state;
    state.showingFullscreen = fullScreen.isShowingFullscreen();
    for (PlatformFacility facility : {PlatformFacility::MediaBrowser, PlatformFacility::SoftwareUpdate}) {
        if (facilities.isAvailable(facility))
            state.availableFacilities.insert(facility);
    }
    return state;
}

QHash<QString, MenuBarBuilder::Handler> ApplicationMenuContext::menuHandlers() const
{
    return {
        {MenuAction::terminate, [](int) { QApplication::closeAllWindows(); }},
        {MenuAction::showOnlineUserGuide, [](int) { ReadmeWindow::showShared(); }},
        {MenuAction::showAboutPanel, [](int) { AboutPanel::sharedInstance().showPanel(); }},
        {MenuAction::openRecentDocument,
         [this](int index) {
             if (documents)
                 documents->openRecentDocument(index);
         }},
    };
}
