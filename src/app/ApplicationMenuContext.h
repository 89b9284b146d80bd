#pragma once

#include "app/MenuBarBuilder.h"
#include "app/MenuItem.h"
#include "app/MenuState.h"

class DocumentController;
class FullScreenController;
class ApplicationImpositionTemplates;
class PlatformFacilities;
class RemoteControlController;

// The application-wide objects behind every window's menus.
struct ApplicationMenuContext {
    FullScreenController &fullScreen;
    ApplicationImpositionTemplates &impositionTemplates;
    const PlatformFacilities &facilities;
    // Where the user's media box templates are kept; none until set.
    QString supportFolder;
    // The application's documents, whose recent ones File › Open Recent
    // lists and opens; none until set.
    DocumentController *documents = nullptr;
    // The remote control Tools › Listen to Remote Control switches; none until set.
    RemoteControlController *remoteControl = nullptr;

    // The row of the impositions editor's list it opens on.
    int impositionEditorSelectionIndex = 0;

    static ApplicationMenuContext &application();

    // The menus of a window, with the application's imposition templates
    // and the user's media box templates as their file holds them now.
    std::vector<MenuItem> menuModel() const;
    // What the menus read of the application, before a window adds its own.
    MenuState menuState() const;
    // The commands every window hands to the application.
    QHash<QString, MenuBarBuilder::Handler> menuHandlers() const;
};
