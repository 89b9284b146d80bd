/*
 * Gathers the action names of the main menu and checks each against two sets, the actions a
 * document window handles and those marked as not yet built.
 */
#include "app/DocumentWindow.h"
#include "app/MainMenuModel.h"
#include "app/MenuAction.h"
#include "app/MenuBarBuilder.h"
#include "document/PDFOrvelDocument.h"
#include "platform/core/UserDefaults.h"
#include "support/OpenedOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps each action once, in menu order, since items that differ only by tag share a handler.
void collectCommands(const std::vector<MenuItem> &items, QStringList &actions)
{
    for (const MenuItem &item : items) {
        if (item.kind == MenuItem::Kind::Submenu)
            collectCommands(item.items, actions);
        else if (item.kind == MenuItem::Kind::Command && !actions.contains(item.action))
            actions.append(item.action);
    }
}

// A command of the menus either does something in a document's window or is
// listed as still to be built, and then nothing claims to handle it.
TEST(MenuCommands, EachIsHandledByADocumentWindowOrListedAsNotYetBuilt)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("test.defaults")));
    DocumentWindow window(openedOrvelDocument(PDFFixtures::textPDF(1), defaults), QString());
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const QSet<QString> handled = window.menus()->state().handledActions;
    using Template = OVMediaBoxTemplatesMenu::Item;
    const QList<Template> mediaBoxTemplates = {{Template::Template, "A4", {}, 1}, {Template::Reset, "Reset", {}, 0}};
    QStringList actions;
    collectCommands(mainMenuModel({}, mediaBoxTemplates), actions);
    // Two booleans that differ mean that exactly one holds. An action in both sets fails as well
    // as one in neither.
    for (const QString &action : std::as_const(actions))
        EXPECT_NE(handled.contains(action), MenuAction::isNotYetBuilt(action)) << action.toStdString();
}

} // namespace
