/*
 * Lets a key press in an open menu trigger the item with that shortcut; other keys, such as the
 * arrows, keep QMenu's handling.
 */
#include "platform/ui/KeyEquivalentMenu.h"

#include <QKeyEvent>

KeyEquivalentMenu::KeyEquivalentMenu(QWidget *parent) : QMenu(parent) {}

void KeyEquivalentMenu::keyPressEvent(QKeyEvent *event)
{
    // The keypad's digits are the same keys.
    const QKeySequence keys(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    QAction *item = itemForKeys(keys);
    if (!item) {
        QMenu::keyPressEvent(event);
        return;
    }
    // The menu closes first, so that it is out of the way when the action's slots run.
    close();
    item->trigger();
}

QAction *KeyEquivalentMenu::itemForKeys(const QKeySequence &keys) const
{
    for (QAction *item : actions()) {
        // Only an item the user could choose now counts, and its whole shortcut must match.
        if (item->isVisible() && item->isEnabled() && !item->isSeparator() && !item->shortcut().isEmpty()
            && item->shortcut().matches(keys) == QKeySequence::ExactMatch)
            return item;
    }
    return nullptr;
}

#include "moc_KeyEquivalentMenu.cpp"
