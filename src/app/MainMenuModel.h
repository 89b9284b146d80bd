#pragma once

#include "app/ImpositionTemplateLibrary.h"
#include "app/MenuItem.h"

#include <vector>

// The menus of every window, from File to Help; the Imposition menu lists
// the given templates.
std::vector<MenuItem> mainMenuModel(const QList<ImpositionTemplateLibrary::Entry> &templates);

// The entry for no imposition, then one item per template in library order,
// tagged with the imposition mode it chooses; the first nine have the keys 1
// to 9 with Command and Option.
std::vector<MenuItem> impositionMenuItems(const QList<ImpositionTemplateLibrary::Entry> &templates);
