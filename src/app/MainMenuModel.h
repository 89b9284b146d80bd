#pragma once

#include "app/ImpositionTemplateLibrary.h"
#include "app/MenuItem.h"
#include "document/OVMediaBoxTemplatesMenu.h"

#include <vector>

#include <functional>

// The menus of every window, from File to Help; the Imposition menu lists
// the given templates, the Pages menu's media box submenu the items of the
// user's media box templates, and File › Open Recent the documents
// recentDocuments answers as the File menu opens.
std::vector<MenuItem> mainMenuModel(const QList<ImpositionTemplateLibrary::Entry> &templates,
                                    const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems = {},
                                    std::function<QStringList()> recentDocuments = {});

// An item per document, most recent first, tagged with its place in paths
// for the action that opens it. Each is named by its file's name, and by its
// folder as well where names are alike.
std::vector<MenuItem> recentDocumentMenuItems(const QStringList &paths);

// A template item per template, tagged as the templates menu tags it, and
// the reset item. Their key equivalents, typed without modifiers, are left
// out: in a window's menu bar they would act on every key typed.
std::vector<MenuItem> mediaBoxTemplateMenuItems(const QList<OVMediaBoxTemplatesMenu::Item> &items);

// The entry for no imposition, then one item per template in library order,
// tagged with the imposition mode it chooses; the first nine have the keys 1
// to 9 with Command and Option.
std::vector<MenuItem> impositionMenuItems(const QList<ImpositionTemplateLibrary::Entry> &templates);
