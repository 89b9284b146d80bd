// The document window's creation tools: the Objects menu's commands and a
// toolbar that offers every tool.

#include "app/DocumentWindow.h"

#include "app/DocumentPDFView.h"
#include "app/MenuAction.h"
#include "app/MenuBarBuilder.h"
#include "document/DocumentViewLink.h"
#include "document/ViewState.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// Each handler receives the tag of the menu item that ran it. The arming handlers also pass the
// menu action found under the same name and tag, so an item must be registered in the menus under
// the very pair its handler looks up.
void DocumentWindow::addToolHandlers(QHash<QString, std::function<void(int)>> &handlers)
{
    handlers.insert(MenuAction::armTool, [this](int tool) {
        documentViewLink().viewState().armTool(tool, m_menus->action(MenuAction::armTool, tool));
    });
    // The tag is a type of markup here, not a tool. The tool armed is MarkupTool whatever the tag,
    // and the type reaches the view state only through the action; the note and button handlers
    // work alike.
    handlers.insert(MenuAction::markupSelection, [this](int type) {
        documentViewLink().viewState().armTool(ViewState::MarkupTool,
                                               m_menus->action(MenuAction::markupSelection, type));
    });
    handlers.insert(MenuAction::addTextAnnotation, [this](int icon) {
        documentViewLink().viewState().armTool(ViewState::NoteTool,
                                               m_menus->action(MenuAction::addTextAnnotation, icon));
    });
    handlers.insert(MenuAction::addButtonAnnotation, [this](int type) {
        documentViewLink().viewState().armTool(ViewState::ButtonTool,
                                               m_menus->action(MenuAction::addButtonAnnotation, type));
    });
    handlers.insert(MenuAction::checkWithCheck, [this](int) { m_view->checkWithCheck(); });
    handlers.insert(MenuAction::checkWithCrossMark, [this](int) { m_view->checkWithCrossMark(); });
}

// The shape tools as buttons of their own; the annotation tools grouped
// under a button each, as the Objects menu groups them.
QToolBar *DocumentWindow::makeToolsToolBar()
{
    // The break starts a new row, so this bar does not share one with the bars added before it.
    addToolBarBreak();
    QToolBar *bar = addToolBar(tr("Tools"));
    // Qt's saveState and restoreState know a tool bar by its object name, so this one is fixed and
    // not translated.
    bar->setObjectName(QStringLiteral("tools"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The buttons' menus hold the very actions of the menu bar, so enabling, checking or
    // triggering one shows in both places. The menus must therefore be built before this bar.
    auto group = [this, bar](const QString &title, const QList<std::pair<const char *, int>> &commands) {
        // QToolButton::setMenu takes no ownership, so the bar is made the menu's parent and
        // deletes it.
        auto *menu = new QMenu(title, bar);
        for (const auto &[name, tag] : commands)
            menu->addAction(m_menus->action(QString::fromLatin1(name), tag));
        auto *button = new QToolButton(bar);
        button->setText(title);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setObjectName(title);
        bar->addWidget(button);
    };
    group(tr("Markup"), {{MenuAction::markupSelection, 0}, {MenuAction::markupSelection, 1},
                         {MenuAction::markupSelection, 2}});
    group(tr("Link"), {{MenuAction::armTool, 1}, {MenuAction::armTool, 2}, {MenuAction::armTool, 3},
                       {MenuAction::armTool, 4}, {MenuAction::armTool, 5}});
    QList<std::pair<const char *, int>> notes;
    for (int icon = 0; icon <= 6; ++icon)
        notes.append({MenuAction::addTextAnnotation, icon});
    group(tr("Note"), notes);
    // The meaning of a tag depends on its command: 7 and 13 are tools for armTool, while 0 to 2
    // are button types for addButtonAnnotation.
    group(tr("Form"), {{MenuAction::armTool, 7}, {MenuAction::armTool, 13}, {MenuAction::addButtonAnnotation, 0},
                       {MenuAction::addButtonAnnotation, 1}, {MenuAction::addButtonAnnotation, 2},
                       {MenuAction::checkWithCheck, 0}, {MenuAction::checkWithCrossMark, 0},
                       {MenuAction::clearAllFormFields, 0}});
    group(tr("Annotation"), {{MenuAction::armTool, 8}, {MenuAction::armTool, 9}, {MenuAction::armTool, 10},
                             {MenuAction::armTool, 11}, {MenuAction::armTool, 12}});
    bar->addSeparator();
    // Counts through the enumerators with both ends included, so the tools from TextBoxTool to
    // PolyLineTool must stay consecutive, and each needs a menu action whose tag is its value.
    for (int tool = ViewState::TextBoxTool; tool <= ViewState::PolyLineTool; ++tool)
        bar->addAction(m_menus->action(MenuAction::armTool, tool));
    return bar;
}
