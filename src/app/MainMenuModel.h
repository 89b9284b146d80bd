#pragma once

#include "app/ImpositionTemplateLibrary.h"
#include "app/MenuItem.h"
#include "document/OVMediaBoxTemplatesMenu.h"

#include <vector>

// The menus of every window, from File to Help; the Imposition menu lists
// the given templates, and the Pages menu's media box submenu the items of
// the user's media box templates.
std::vector<MenuItem> mainMenuModel(const QList<ImpositionTemplateLibrary::Entry> &templates,
                                    const QList<OVMediaBoxTemplatesMenu::Item> &mediaBoxItems = {});

// A template item per template, tagged as the templates menu tags it, and
// the reset item. Their key equivalents, typed without modifiers, are left
// out: in a window's menu bar they would act on every key typed.
std::vector<MenuItem> mediaBoxTemplateMenuItems(const QList<OVMediaBoxTemplatesMenu::Item> &items);

// The entry for no imposition, then one item per template in library order,
// tagged with the imposition mode it chooses; the first nine have the keys 1
// to 9 with Command and Option.
std::vector<MenuItem> impositionMenuItems(const QList<ImpositionTemplateLibrary::Entry> &templates);
