/*
 * Makes MenuItem values of each kind through factory functions, which leave the fields they do not
 * take at their defaults, and turns a key with a modifier mask into a Qt shortcut.
 */
#include "MenuItem.h"

MenuItem MenuItem::command(const QString &title, const QString &action, const QKeySequence &shortcut, int tag)
{
    MenuItem item;
    item.title = title;
    item.action = action;
    item.shortcut = shortcut;
    item.tag = tag;
    return item;
}

MenuItem MenuItem::separator()
{
    MenuItem item;
    item.kind = Kind::Separator;
    return item;
}

MenuItem MenuItem::submenu(const QString &title, std::vector<MenuItem> items)
{
    MenuItem item;
    item.kind = Kind::Submenu;
    item.title = title;
    item.items = std::move(items);
    return item;
}

MenuItem MenuItem::filledSubmenu(const QString &title, std::function<std::vector<MenuItem>()> itemsWhenShown)
{
    MenuItem item = submenu(title, std::vector<MenuItem>());
    item.itemsWhenShown = std::move(itemsWhenShown);
    return item;
}

QKeySequence shortcutForKeyEquivalent(QChar key, int modifiers)
{
    // Key 's' with modifiers 3 (Command and Option) becomes Ctrl+Alt+S. Key 'S' with 1 becomes
    // Ctrl+Shift+S: its case adds the Shift, since toUpper() below gives both letters the same key
    // code.
    Qt::KeyboardModifiers qtModifiers;
    if (modifiers & Command)
        qtModifiers |= Qt::ControlModifier;
    if (modifiers & Option)
        qtModifiers |= Qt::AltModifier;
    if (modifiers & Control)
        qtModifiers |= Qt::MetaModifier;
    if ((modifiers & Shift) || key.isUpper())
        qtModifiers |= Qt::ShiftModifier;
    // Qt's key codes of printable ASCII characters are their upper-case codes.
    return QKeySequence(QKeyCombination(qtModifiers, Qt::Key(key.toUpper().unicode())));
}
