#pragma once

#include "app/MenuItem.h"
#include "app/MenuState.h"

#include <QString>

#include <optional>

// What a command item shows in a given state. An item without a check state
// is no toggle and shows no check mark.
struct MenuItemValidation {
    bool enabled = true;
    std::optional<bool> checked;
    QString title;
};

// Decides a command item's enabled state, check mark and title from the
// state alone, so menus, toolbars and key presses all agree.
MenuItemValidation validateMenuItem(const MenuItem &item, const MenuState &state);
