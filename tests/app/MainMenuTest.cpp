/*
 * Follows the main menu from its model, a tree of MenuItem values, to the live menu bar that
 * MenuBarBuilder makes of it. The model tests look at shortcuts, titles and tags without any
 * widget. The builder tests hand over callbacks for the model, the state and the commands, change
 * what those return, and then open a menu, trigger an action or rebuild to see what the bar makes
 * of the change.
 */
#include "app/ApplicationImpositionTemplates.h"
#include "app/MainMenuModel.h"
#include "app/MenuBarBuilder.h"
#include "app/MenuValidation.h"
#include "platform/core/NativePath.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

// Serves a fixed list, so that the inherited search for a template's mode can be tested without a
// library on disk.
class FakeTemplateLibrary : public ImpositionTemplateLibrary
{
public:
    explicit FakeTemplateLibrary(QList<Entry> entries) : m_entries(std::move(entries)) {}
    QList<Entry> templates() const override { return m_entries; }

private:
    QList<Entry> m_entries;
};

// Numbers the entries from 1 as the modes are, so Template 3 with id-3 belongs to mode 3. A count
// of 0 gives an empty list.
QList<ImpositionTemplateLibrary::Entry> templates(int count)
{
    QList<ImpositionTemplateLibrary::Entry> entries;
    for (int i = 1; i <= count; ++i)
        entries.append({QStringLiteral("Template %1").arg(i), QStringLiteral("id-%1").arg(i)});
    return entries;
}

// Walks the tree depth first and appends to one vector shared by all levels, so commands come out
// in menu order. Separators and submenus are left out, but what a submenu holds is visited.
void collectCommands(const std::vector<MenuItem> &items, std::vector<MenuItem> &commands)
{
    for (const MenuItem &item : items) {
        if (item.kind == MenuItem::Kind::Command)
            commands.push_back(item);
        collectCommands(item.items, commands);
    }
}

std::vector<MenuItem> commands(const std::vector<MenuItem> &model)
{
    std::vector<MenuItem> all;
    collectCommands(model, all);
    return all;
}

// Several items may share an action, and then the first in menu order answers. A missing action is
// recorded as a failure and gives an empty shortcut, so the calling test goes on.
QKeySequence shortcutOf(const std::vector<MenuItem> &model, const QString &action)
{
    for (const MenuItem &item : commands(model)) {
        if (item.action == action)
            return item.shortcut;
    }
    ADD_FAILURE() << "no item for " << action.toStdString();
    return {};
}

TEST(MainMenuKeyEquivalents, MapTheModifiersOntoThisDesktopsKeys)
{
    // Command becomes Ctrl, Option becomes Alt and Control becomes Meta. A capital letter brings
    // Shift along by itself: 'C' with Command alone gives Ctrl+Shift+C, while 'z' needs Shift
    // among its modifiers. The plus sign stays as it is.
    const struct {
        QChar key;
        int modifiers;
        const char *expected;
    } cases[] = {
        {'1', Command | Option, "Ctrl+Alt+1"},
        {'f', Command | Control, "Meta+Ctrl+F"},
        {'C', Command, "Ctrl+Shift+C"},
        {'z', Command | Shift, "Ctrl+Shift+Z"},
        {'+', Command, "Ctrl++"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortcutForKeyEquivalent(c.key, c.modifiers).toString(QKeySequence::PortableText), c.expected);
}

TEST(MainMenuModel, GivesKeyItemsTheirShortcutsAndNoShortcutTwice)
{
    // Twelve templates are more than the nine digit keys can serve, so the search for doubled
    // shortcuts also covers the items past the ninth.
    const std::vector<MenuItem> model = mainMenuModel(templates(12));
    EXPECT_EQ(shortcutOf(model, "terminate"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(shortcutOf(model, "openDocument"), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(shortcutOf(model, "copy"), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(shortcutOf(model, "toggleFullscreenMode"), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(shortcutOf(model, "actualSize"), QKeySequence(Qt::CTRL | Qt::Key_0));

    // Qt runs neither of two commands that share a key.
    QMap<QString, QString> owners;
    for (const MenuItem &item : commands(model)) {
        // Commands without a shortcut would otherwise all seem to share the empty key.
        if (item.shortcut.isEmpty())
            continue;
        const QString key = item.shortcut.toString(QKeySequence::PortableText);
        // The message is put together only on failure, when the key is known to be in the map, so
        // owners[key] adds no entry of its own.
        EXPECT_FALSE(owners.contains(key)) << key.toStdString() << " is on " << owners[key].toStdString() << " and "
                                           << item.action.toStdString();
        owners.insert(key, item.action);
    }
}

TEST(MainMenuImposition, ListsTheLibrarysTemplatesAfterTheEntryForNone)
{
    for (int count : {0, 3, 12}) {
        SCOPED_TRACE(count);
        const std::vector<MenuItem> items = impositionMenuItems(templates(count));
        ASSERT_EQ(items.size(), size_t(count + 1));
        EXPECT_EQ(items[0].title, "No Imposition");
        for (int k = 0; k <= count; ++k) {
            EXPECT_EQ(items[k].tag, k);
            EXPECT_EQ(items[k].action, "setImpositionModeAction");
            if (k >= 1) {
                EXPECT_EQ(items[k].title, QStringLiteral("Template %1").arg(k));
            }
            // Mode 9 has Ctrl+Alt+9, while mode 10 has no shortcut, and neither has mode 0.
            const QString key = k >= 1 && k <= 9 ? QStringLiteral("Ctrl+Alt+%1").arg(k) : QString();
            EXPECT_EQ(items[k].shortcut.toString(QKeySequence::PortableText), key) << k;
        }
    }
}

TEST(MainMenuImposition, ChecksTheItemOfTheDocumentsMode)
{
    const std::vector<MenuItem> items = impositionMenuItems(templates(3));
    // Mode 7 lies beyond the three templates, so no item may be checked; modes 0 and 2 check one
    // item each.
    for (int mode : {0, 2, 7}) {
        MenuState state;
        state.impositionMode = mode;
        state.handledActions = {"setImpositionModeAction"};
        for (const MenuItem &item : items)
            EXPECT_EQ(validateMenuItem(item, state).checked, item.tag == mode) << mode << " " << item.tag;
    }
}

TEST(MainMenuImposition, FindsTheModeOfATemplateByItsID)
{
    QList<ImpositionTemplateLibrary::Entry> entries = templates(3);
    // This entry would be mode 4, but it repeats an ID, and the first entry with that ID must win
    // with mode 2. An unknown ID gives 0, the mode for no imposition.
    entries.append(ImpositionTemplateLibrary::Entry{"Copy of 2", "id-2"});
    const FakeTemplateLibrary library(entries);
    EXPECT_EQ(library.impositionModeForTemplateWithID("id-1"), 1);
    EXPECT_EQ(library.impositionModeForTemplateWithID("id-2"), 2);
    EXPECT_EQ(library.impositionModeForTemplateWithID("id-9"), 0);
    EXPECT_EQ(ApplicationImpositionTemplates().impositionModeForTemplateWithID("id-1"), 0);
}

// The bar's menus show the model's items, as validated in this state.
void expectMenuMatches(const QMenu *menu, const std::vector<MenuItem> &items, const MenuState &state)
{
    const QList<QAction *> actions = menu->actions();
    // The loop below uses one index for both lists, so a different length has to end the
    // comparison here.
    ASSERT_EQ(actions.size(), qsizetype(items.size())) << menu->title().toStdString();
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        const QAction *action = actions[qsizetype(i)];
        SCOPED_TRACE(item.title.toStdString());
        EXPECT_EQ(action->isSeparator(), item.kind == MenuItem::Kind::Separator);
        if (item.kind == MenuItem::Kind::Submenu) {
            ASSERT_NE(action->menu(), nullptr);
            EXPECT_EQ(action->menu()->title(), item.title);
            expectMenuMatches(action->menu(), item.items, state);
        } else if (item.kind == MenuItem::Kind::Command) {
            // Both sides rest on validateMenuItem, so this shows that the builder carries the
            // answers over to the actions, not that the answers are right.
            const MenuItemValidation validation = validateMenuItem(item, state);
            EXPECT_EQ(action->text(), validation.title);
            EXPECT_EQ(action->shortcut(), item.shortcut);
            EXPECT_EQ(action->isEnabled(), validation.enabled);
            // A check state without a value means an action that cannot be checked at all, which
            // is different from one that is unchecked.
            EXPECT_EQ(action->isCheckable(), validation.checked.has_value());
            EXPECT_EQ(action->isChecked(), validation.checked.value_or(false));
        }
    }
}

// A menu bar built from the model, its state and what ran.
struct BuiltMenuBar {
    // The callbacks hold this object's address and read count and state each time they are called.
    // A test therefore changes those fields and then opens a menu or rebuilds, and the object has
    // to stay where it was made.
    explicit BuiltMenuBar(int templateCount)
        : count(templateCount),
          builder(
              &bar, [this] { return mainMenuModel(templates(count)); }, [this] { return state; },
              {{"terminate", [this](int tag) { ran.append({"terminate", tag}); }},
               {"showInspectorPanel", [this](int tag) { ran.append({"showInspectorPanel", tag}); }},
               {"setImpositionModeAction", [this](int tag) { ran.append({"setImpositionModeAction", tag}); }}})
    {
    }

    // Titles are compared with their mnemonic, so a caller asks for "&View" and not "View".
    QMenu *menu(const QString &title) const
    {
        for (QAction *action : bar.actions()) {
            if (action->menu() && action->menu()->title() == title)
                return action->menu();
        }
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }

    // Members are constructed in the order of their declaration. The builder comes last because it
    // is given the bar and callbacks that read the fields above it.
    int count;
    MenuState state;
    QList<std::pair<QString, int>> ran;
    QMenuBar bar;
    MenuBarBuilder builder;
};

TEST(MenuBarBuilder, BuildsTheMenusOfTheModelAsValidated)
{
    BuiltMenuBar built(3);
    const std::vector<MenuItem> model = mainMenuModel(templates(3));
    ASSERT_EQ(built.bar.actions().size(), qsizetype(model.size()));
    for (size_t i = 0; i < model.size(); ++i)
        expectMenuMatches(built.bar.actions()[qsizetype(i)]->menu(), model[i].items, built.builder.state());

    // Opening a menu validates it again.
    built.state.inspectorVisible = true;
    built.state.impositionMode = 2;
    // Emitted by hand, as no menu is really opened here; until then the actions show the state of
    // the last validation.
    emit built.menu("&View")->aboutToShow();
    emit built.menu("&Imposition")->aboutToShow();
    for (size_t i = 0; i < model.size(); ++i)
        expectMenuMatches(built.bar.actions()[qsizetype(i)]->menu(), model[i].items, built.builder.state());
    EXPECT_EQ(built.builder.action("showInspectorPanel")->text(), "Hide Inspector");
}

TEST(MenuBarBuilder, RunsACommandWithItsTagOnlyWhenItValidatesAsEnabled)
{
    BuiltMenuBar built(3);
    built.builder.action("setImpositionModeAction", 3)->trigger();
    built.builder.action("terminate")->trigger();
    EXPECT_EQ(built.ran, (QList<std::pair<QString, int>>{{"setImpositionModeAction", 3}, {"terminate", 0}}));
    EXPECT_FALSE(built.builder.action("setImpositionModeAction", 3)->isChecked()); // the mode is still 0
    // A command reads the tag of the item that ran it from its action.
    EXPECT_EQ(built.builder.action("setImpositionModeAction", 3)->data().toInt(), 3);

    // Full screen began since the menus were last validated: the stale
    // enabled Quit, as a key press would trigger it, does nothing.
    built.ran.clear();
    built.state.showingFullscreen = true;
    ASSERT_TRUE(built.builder.action("terminate")->isEnabled());
    built.builder.action("terminate")->trigger();
    EXPECT_TRUE(built.ran.isEmpty());
    // The refused trigger has also brought the action up to date, though no menu was opened.
    EXPECT_FALSE(built.builder.action("terminate")->isEnabled());

    // Commands that nothing handles stay in their menus, disabled.
    EXPECT_FALSE(built.builder.action("saveDocument")->isEnabled());
    EXPECT_FALSE(built.builder.action("showMediaLibraryPanel")->isEnabled());
}

// File › Open Recent names each document by its file, by its folder too
// where two share a name, and shows an ampersand as one, a byte that is not
// UTF-8 as "�", and a very long name by its start and its end.
TEST(MainMenuRecent, NamesEachDocumentByItsFile)
{
    // The last name has 100 + 150 + 5 = 255 characters. Its title keeps 39 from the start and 39
    // from the end, the suffix among them, with an ellipsis between: 79 in all.
    const QStringList paths = {"/home/ann/Book.pdfw", "/home/ann/old/Book.pdfw", "/home/ann/R&D.pdf",
                               NativePath::fromBytes("/home/ann/caf\xe9.pdf"),
                               "/home/ann/" + QString(100, 'a') + QString(150, 'b') + ".pdfw"};
    const std::vector<MenuItem> items = recentDocumentMenuItems(paths);
    ASSERT_EQ(items.size(), size_t(5));
    const QString titles[] = {
        QString::fromUtf8("Book.pdfw — /home/ann"), QString::fromUtf8("Book.pdfw — /home/ann/old"), "R&&D.pdf",
        QString::fromUtf8("caf\xef\xbf\xbd.pdf"), QString(39, 'a') + QChar(0x2026) + QString(34, 'b') + ".pdfw"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[size_t(i)].title, titles[i]);
        EXPECT_EQ(items[size_t(i)].action, "openRecentDocument");
        EXPECT_EQ(items[size_t(i)].tag, i);
    }
}

// The list changes while the menus stand: the submenu shows it as it is
// whenever the File menu opens, disabled while it is empty, and its items
// run with their place in the list.
TEST(MenuBarBuilder, FillsOpenRecentAnewAsTheFileMenuOpens)
{
    // Both the model callback and the function inside it refer to this list, so assigning to it is
    // enough to change what the next opening finds.
    QStringList recent;
    QList<int> opened;
    QMenuBar bar;
    MenuBarBuilder builder(
        &bar, [&recent] { return mainMenuModel({}, {}, [&recent] { return recent; }); }, [] { return MenuState(); },
        {{"openRecentDocument", [&opened](int tag) { opened.append(tag); }}});
    QMenu *file = bar.actions().first()->menu();
    QMenu *openRecent = nullptr;
    // The submenu is looked up once and used after each opening, so the builder has to refill this
    // same menu rather than put another in its place.
    for (QAction *action : file->actions()) {
        if (action->menu() && action->text() == "Open &Recent")
            openRecent = action->menu();
    }
    ASSERT_TRUE(openRecent);
    for (const QStringList &paths : {QStringList(), QStringList{"/a/One.pdf", "/a/Two.pdfw"}, QStringList{"/a/Two.pdfw"}}) {
        recent = paths;
        emit file->aboutToShow();
        EXPECT_EQ(openRecent->menuAction()->isEnabled(), !paths.isEmpty());
        QStringList shown;
        for (const QAction *action : openRecent->actions())
            shown.append(action->text());
        QStringList names;
        for (const QString &path : paths)
            names.append(path.section('/', -1));
        EXPECT_EQ(shown, names);
    }
    openRecent->actions().first()->trigger();
    // The last pass left only Two.pdfw, which had place 1 in the pass before and now runs with 0.
    EXPECT_EQ(opened, QList<int>{0});
}

TEST(MenuBarBuilder, RebuildsTheImpositionMenuFromTheLibraryAsItIsNow)
{
    BuiltMenuBar built(3);
    // The same number as at first, then fewer, none, and more again, so leftovers of an earlier
    // build would show in the count.
    for (int count : {3, 1, 0, 2}) {
        built.count = count;
        built.builder.rebuild();
        const QList<QAction *> items = built.menu("&Imposition")->actions();
        ASSERT_EQ(items.size(), qsizetype(count + 1));
        EXPECT_EQ(items.first()->text(), "No Imposition");
        EXPECT_EQ(items.last()->text(), count ? QStringLiteral("Template %1").arg(count) : "No Imposition");
        // The number of menus in the bar does not depend on the templates, and a rebuild must
        // replace the menus instead of adding a second set.
        EXPECT_EQ(built.bar.actions().size(), qsizetype(mainMenuModel({}).size()));
    }
}

} // namespace

TEST(MenuBarBuilder, ARebuildKeepsTheActionsOfCommandsTheModelStillHas)
{
    BuiltMenuBar built(3);
    QToolBar toolBar;
    // A QPointer turns null when its action is deleted, which lets the test ask afterwards which
    // of the two survived.
    QPointer<QAction> quit = built.builder.action("terminate");
    QPointer<QAction> third = built.builder.action("setImpositionModeAction", 3);
    toolBar.addActions({quit, third});
    built.count = 2;
    built.builder.rebuild();
    // Actions given to deleteLater stay until this event is delivered. Without it the third
    // template's action could still be there when it is checked below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(quit) << "a toolbar's action lives on";
    EXPECT_EQ(built.builder.action("terminate"), quit);
    EXPECT_TRUE(built.menu("&File")->actions().contains(quit.data()));
    EXPECT_EQ(toolBar.actions().size(), 1);
    EXPECT_FALSE(third) << "the template gone, its command goes";
    quit->trigger();
    EXPECT_EQ(built.ran, (QList<std::pair<QString, int>>{{"terminate", 0}})) << "once, by the new menu";
}
