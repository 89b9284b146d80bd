#include "EditingViewWindow.h"

#include "model/shapes/OVFreehandSketch.h"
#include "platform/core/UndoManager.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <optional>

namespace {

// Opens the view's context menu over point of page index and picks the item
// reached through the titles of path; false when it is missing or disabled.
bool pickFromContextMenu(EditingViewWindow &window, const QPointF &point, const QStringList &path, int index = 0)
{
    bool picked = false;
    QTimer::singleShot(0, &window.view, [&] {
        QMenu *menu = window.view.findChild<QMenu *>();
        if (!menu)
            return;
        QMenu *level = menu;
        QAction *found = nullptr;
        for (const QString &title : path) {
            const QList<QAction *> actions = level ? level->actions() : QList<QAction *>();
            const auto it = std::find_if(actions.begin(), actions.end(), [&](QAction *a) { return a->text() == title; });
            found = it == actions.end() ? nullptr : *it;
            level = found ? found->menu() : nullptr;
        }
        picked = found && found->isEnabled();
        if (picked)
            found->trigger();
        menu->close();
    });
    const QPoint at = window.at(point, index);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(window.view.viewport(), &event);
    QCoreApplication::processEvents();
    return picked;
}

void pressKey(OVPDFView &view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&view, key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

TEST(EditingViewContextMenu, ACheckMarkGoesWhereTheMenuOpened)
{
    EditingViewWindow window;
    ASSERT_TRUE(pickFromContextMenu(window, QPointF(200, 300), {QStringLiteral("Mark with check mark")}, 1));
    ASSERT_EQ(window.doc.page(1)->pageObjects().size(), 1);
    const auto mark = std::dynamic_pointer_cast<OVFreehandSketch>(window.doc.page(1)->pageObjects().front());
    ASSERT_TRUE(mark);
    EXPECT_LT(QLineF(mark->bounds().center(), QPointF(200, 300)).length(), 20);
    EXPECT_TRUE(window.doc.page(0)->pageObjects().empty());
}

TEST(EditingViewContextMenu, SplittingFromTheMenuMovesTheLineByKeysAndReturnSplitsAsOneStep)
{
    EditingViewWindow window;
    ASSERT_TRUE(pickFromContextMenu(window, QPointF(100, 400), {QStringLiteral("Split Pages Vertically…")}));
    EXPECT_EQ(window.view.viewMode(), 5);
    ASSERT_EQ(window.view.pageToSplit(), window.doc.document.masterPDFDocument().pageAtIndex(0));
    EXPECT_EQ(window.view.pageSplitPoint().x(), 306);
    pressKey(window.view, Qt::Key_Left);
    pressKey(window.view, Qt::Key_Left);
    const double cut = window.view.pageSplitPoint().x();
    EXPECT_NEAR(cut, 306 - 2 / window.view.pixelScale(), 1e-9);
    pressKey(window.view, Qt::Key_Return);
    ASSERT_EQ(window.doc.document.masterPDFDocument().pageCount(), 3);
    EXPECT_NEAR(window.doc.page(0)->boundsForBox(PDFDisplayBox::Media).width(), cut, 1e-3);
    EXPECT_NEAR(window.doc.page(1)->boundsForBox(PDFDisplayBox::Media).width(), 612 - cut, 1e-3);
    window.doc.document.undoManager().undo();
    EXPECT_EQ(window.doc.document.masterPDFDocument().pageCount(), 2);
}

TEST(EditingViewContextMenu, PrintThisPagePrintsThePageUnderTheMenuOrTheDocumentBetweenPages)
{
    EditingViewWindow window;
    EXPECT_FALSE(pickFromContextMenu(window, QPointF(300, 400), {QStringLiteral("Print This Page…")}))
        << "nothing prints yet";
    QList<std::optional<int>> printed;
    window.view.setPrinter([&](std::optional<int> page) { printed.append(page); });
    EXPECT_TRUE(pickFromContextMenu(window, QPointF(300, 400), {QStringLiteral("Print This Page…")}, 1));
    EXPECT_TRUE(pickFromContextMenu(window, QPointF(-40, 400), {QStringLiteral("Print This Page…")}, 1));
    EXPECT_EQ(printed, (QList<std::optional<int>>{2, std::nullopt}));
}
