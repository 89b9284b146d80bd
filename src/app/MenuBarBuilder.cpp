/*
 * Builds QMenus and QActions from a tree of MenuItem values and lists each command's action beside
 * its item in m_entries. Opening a menu, or a call of validate(), takes a fresh MenuState and sets
 * title, enabled state and tick through validateMenuItem. A triggered action comes to run(), which
 * validates once more before it calls the handler found by the action's name. During a rebuild the
 * old actions wait in m_kept, where addCommand picks them up by action and tag.
 */
#include "MenuBarBuilder.h"

#include "app/MenuValidation.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

MenuBarBuilder::MenuBarBuilder(QMenuBar *bar, ModelSource model, StateSource state, QHash<QString, Handler> handlers,
                               QObject *parent)
    : QObject(parent), m_bar(bar), m_model(std::move(model)), m_state(std::move(state)),
      m_handlers(std::move(handlers))
{
    rebuild();
}

void MenuBarBuilder::rebuildAll()
{
    // findChildren searches the whole tree below a window, so a builder is reached only when its
    // chain of parents leads to a top-level widget.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (MenuBarBuilder *builder : window->findChildren<MenuBarBuilder *>())
            builder->rebuild();
    }
}

void MenuBarBuilder::rebuild()
{
    // A command still in the model keeps its action: toolbars and windows
    // hold them, and must not lose them when the menus are made again.
    for (const Entry &entry : m_entries) {
        const Key key{entry.item.action, entry.item.tag};
        // Of two items with the same action and tag, the first entry's action is kept; the other
        // stays with its old menu and goes with it.
        if (m_kept.contains(key))
            continue;
        // Still parented to the old menu, the action would be deleted along with it.
        entry.action->setParent(this);
        // addCommand connects the action again, so a connection left here would run the command
        // twice for one click.
        disconnect(entry.action, &QAction::triggered, this, nullptr);
        m_kept.insert(key, entry.action);
    }
    m_entries.clear();
    const QList<QAction *> old = m_bar->actions();
    m_bar->clear();
    // A command of an old menu may be what is rebuilding them.
    for (QAction *menuAction : old)
        menuAction->menu()->deleteLater();
    for (const MenuItem &item : m_model()) {
        if (item.kind != MenuItem::Kind::Submenu)
            continue;
        QMenu *menu = m_bar->addMenu(item.title);
        addItems(menu, item.items);
    }
    // What addCommand has not taken by now belongs to commands the model dropped.
    for (QAction *gone : std::as_const(m_kept))
        gone->deleteLater();
    m_kept.clear();
    validate();
}

void MenuBarBuilder::addItems(QMenu *menu, const std::vector<MenuItem> &items)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { validateMenu(menu); });
    for (const MenuItem &item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Submenu:
            if (item.itemsWhenShown)
                addFilledSubmenu(menu, item);
            else
                addItems(menu->addMenu(item.title), item.items);
            break;
        case MenuItem::Kind::Command:
            m_entries.push_back({addCommand(menu, item), item});
            break;
        }
    }
}

// Filled anew as the menu holding it opens, so that its state shows before
// the submenu itself is opened.
void MenuBarBuilder::addFilledSubmenu(QMenu *menu, const MenuItem &item)
{
    QMenu *submenu = menu->addMenu(item.title);
    // The source is captured by copy because the item lives in the model's list, which is gone
    // once rebuild() is done.
    const auto fill = [this, submenu, source = item.itemsWhenShown] {
        // Must come before clear(), which deletes actions the submenu owns: the test reads their
        // parent, and entries left behind would point to deleted actions.
        std::erase_if(m_entries, [submenu](const Entry &entry) { return entry.action->parent() == submenu; });
        submenu->clear();
        const std::vector<MenuItem> items = source();
        for (const MenuItem &shown : items) {
            if (shown.kind == MenuItem::Kind::Separator)
                submenu->addSeparator();
            else if (shown.kind == MenuItem::Kind::Command)
                m_entries.push_back({addCommand(submenu, shown), shown});
        }
        submenu->menuAction()->setEnabled(!items.empty());
        validateMenu(submenu);
    };
    connect(menu, &QMenu::aboutToShow, this, fill);
    connect(submenu, &QMenu::aboutToShow, this, fill);
    // Filling at once, while m_kept still holds the old actions, lets these commands keep theirs
    // through a rebuild; later fills find m_kept empty and make new ones.
    fill();
}

QAction *MenuBarBuilder::addCommand(QMenu *menu, const MenuItem &item)
{
    QAction *action = m_kept.take(Key{item.action, item.tag});
    if (action) {
        action->setParent(menu);
        action->setText(item.title);
    } else {
        action = new QAction(item.title, menu);
    }
    action->setShortcut(item.shortcut);
    // What a command reads of the item that ran it: its kind among several.
    action->setData(item.tag);
    connect(action, &QAction::triggered, this, [this, item] { run(item); });
    menu->addAction(action);
    return action;
}

MenuState MenuBarBuilder::state() const
{
    MenuState state = m_state();
    for (auto handler = m_handlers.constBegin(); handler != m_handlers.constEnd(); ++handler)
        state.handledActions.insert(handler.key());
    return state;
}

void MenuBarBuilder::apply(const Entry &entry, const MenuState &state)
{
    const MenuItemValidation validation = validateMenuItem(entry.item, state);
    entry.action->setEnabled(validation.enabled);
    entry.action->setText(validation.title);
    entry.action->setCheckable(validation.checked.has_value());
    entry.action->setChecked(validation.checked.value_or(false));
}

void MenuBarBuilder::validate()
{
    const MenuState current = state();
    for (const Entry &entry : m_entries)
        apply(entry, current);
}

void MenuBarBuilder::validateMenu(const QMenu *menu)
{
    const MenuState current = state();
    const QList<QAction *> shown = menu->actions();
    for (const Entry &entry : m_entries) {
        if (shown.contains(entry.action))
            apply(entry, current);
    }
}

void MenuBarBuilder::run(const MenuItem &item)
{
    const MenuState current = state();
    if (validateMenuItem(item, current).enabled)
        m_handlers.value(item.action)(item.tag);
    // A click has already toggled a checkable action, so this sets the tick back to what the state
    // says, even when the handler was not called.
    validate();
}

QAction *MenuBarBuilder::action(const QString &name, int tag) const
{
    for (const Entry &entry : m_entries) {
        if (entry.item.action == name && entry.item.tag == tag)
            return entry.action;
    }
    return nullptr;
}

QList<QAction *> MenuBarBuilder::actions() const
{
    QList<QAction *> all;
    for (const Entry &entry : m_entries)
        all.append(entry.action);
    return all;
}

#include "moc_MenuBarBuilder.cpp"
