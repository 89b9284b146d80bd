#pragma once

#include "app/MenuItem.h"
#include "app/MenuState.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// Fills a menu bar with the menus of a model and keeps their items in step
// with validation: each menu validates its items as it opens, and
// validate() does all of them (for toolbars that show the same actions). A
// command runs only when it validates as enabled at that moment, whatever
// triggered it, so a key press never does what the menu would not offer.
class MenuBarBuilder : public QObject
{
    Q_OBJECT
public:
    // Called with the tag of the chosen item.
    using Handler = std::function<void(int tag)>;
    using StateSource = std::function<MenuState()>;
    using ModelSource = std::function<std::vector<MenuItem>()>;

    // Builds the bar's menus at once.
    MenuBarBuilder(QMenuBar *bar, ModelSource model, StateSource state, QHash<QString, Handler> handlers,
                   QObject *parent = nullptr);

    // Replaces the bar's menus by those of the model as it is now. A command
    // the model still has keeps its action.
    void rebuild();
    // Rebuilds the menus of every window, as after a change of the
    // imposition template library.
    static void rebuildAll();
    void validate();
    // The current state, with the actions this builder handles.
    MenuState state() const;

    // The action of the command item with this action and tag; null when the
    // model has none.
    QAction *action(const QString &name, int tag = 0) const;
    // Every command's action, for windows that take over the shortcuts.
    QList<QAction *> actions() const;

private:
    struct Entry {
        QAction *action;
        MenuItem item;
    };
    // A command's action and tag.
    using Key = std::pair<QString, int>;

    void addItems(QMenu *menu, const std::vector<MenuItem> &items);
    void addFilledSubmenu(QMenu *menu, const MenuItem &item);
    QAction *addCommand(QMenu *menu, const MenuItem &item);
    void apply(const Entry &entry, const MenuState &state);
    void validateMenu(const QMenu *menu);
    void run(const MenuItem &item);

    QMenuBar *m_bar;
    ModelSource m_model;
    StateSource m_state;
    QHash<QString, Handler> m_handlers;
    std::vector<Entry> m_entries;
    // The actions of the old menus while a rebuild takes them over.
    QHash<Key, QAction *> m_kept;
};
