#pragma once

#include "app/PlatformFacility.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One entry of a menu as the application describes it: a command item, a
// separator, or a submenu. A command names the action that handles it (the
// selector's name, "toggleFullscreenMode"); its tag carries the argument of
// items that share an action (an imposition mode, a sheet orientation).
struct MenuItem {
    enum class Kind { Command, Separator, Submenu };

    Kind kind = Kind::Command;
    QString title;
    QString action;
    int tag = 0;
    QKeySequence shortcut;
    // A facility of the platform the command needs; without it the item
    // stays in its menu, disabled.
    std::optional<PlatformFacility> needs;
    std::vector<MenuItem> items; // of a submenu
    // Of a submenu whose items change while the menus stand (the recent
    // documents): asked for whenever the menu holding it opens. A submenu
    // without items is disabled.
    std::function<std::vector<MenuItem>()> itemsWhenShown;

    static MenuItem command(const QString &title, const QString &action, const QKeySequence &shortcut = {},
                            int tag = 0);
    static MenuItem separator();
    static MenuItem submenu(const QString &title, std::vector<MenuItem> items);
    static MenuItem filledSubmenu(const QString &title, std::function<std::vector<MenuItem>()> itemsWhenShown);
};

// Modifiers of a key equivalent as the menus were first designed with them.
enum KeyEquivalentModifier { Command = 1, Option = 2, Control = 4, Shift = 8 };

// The shortcut of a key equivalent on this desktop: Command is Ctrl, Option
// is Alt and Control is Meta. An upper-case letter implies Shift.
QKeySequence shortcutForKeyEquivalent(QChar key, int modifiers);
