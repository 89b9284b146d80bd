/*
 * These tests open the view's context menu with a real event, pick an item by its title and check
 * what the command did to the document. One helper opens the menu, walks to the item, triggers it
 * and closes the menu again, and reports whether the item could be used. Another sends keys to the
 * view, which the split tests need: the menu starts a split, arrow keys move the line and Return
 * cuts the page. The last test also looks at the pixels shown.
 */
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
    // The timer is set before the event is sent, because a menu that runs its own event loop holds
    // sendEvent until it closes. The timer then fires inside that loop, while the menu is open.
    QTimer::singleShot(0, &window.view, [&] {
        QMenu *menu = window.view.findChild<QMenu *>();
        if (!menu)
            return;
        QMenu *level = menu;
        QAction *found = nullptr;
        // Each title but the last must lead to a submenu. Once a title is missing, level is null
        // and the remaining titles search an empty list, so found ends up null.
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
    // If no menu held up the event, the timer is still waiting. Running it here matters because
    // its function refers to local variables that are gone after the return.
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
    // The mark belongs to the page under the menu, index 1, so the first page must stay empty.
    EXPECT_TRUE(window.doc.page(0)->pageObjects().empty());
}

TEST(EditingViewContextMenu, SplittingFromTheMenuMovesTheLineByKeysAndReturnSplitsAsOneStep)
{
    EditingViewWindow window;
    ASSERT_TRUE(pickFromContextMenu(window, QPointF(100, 400), {QStringLiteral("Split Pages Vertically…")}));
    EXPECT_EQ(window.view.viewMode(), 5);
    ASSERT_EQ(window.view.pageToSplit(), window.doc.master().pageAtIndex(0));
    // The line starts in the middle of the page, at 612 / 2 = 306.
    EXPECT_EQ(window.view.pageSplitPoint().x(), 306);
    pressKey(window.view, Qt::Key_Left);
    pressKey(window.view, Qt::Key_Left);
    const double cut = window.view.pageSplitPoint().x();
    // Each key press moves the line by one screen pixel, which is 1 / pixelScale in page units, so
    // two presses move it by twice that.
    EXPECT_NEAR(cut, 306 - 2 / window.view.pixelScale(), 1e-9);
    pressKey(window.view, Qt::Key_Return);
    ASSERT_EQ(window.doc.master().pageCount(), 3);
    // The cut page becomes two, so the two pages turn into three: the first is as wide as the cut
    // position and the second takes the rest of the 612.
    EXPECT_NEAR(window.doc.page(0)->boundsForBox(PDFDisplayBox::Media).width(), cut, 1e-3);
    EXPECT_NEAR(window.doc.page(1)->boundsForBox(PDFDisplayBox::Media).width(), 612 - cut, 1e-3);
    window.doc.undoManager().undo();
    EXPECT_EQ(window.doc.master().pageCount(), 2);
}

TEST(EditingViewContextMenu, PrintThisPagePrintsThePageUnderTheMenuOrTheDocumentBetweenPages)
{
    EditingViewWindow window;
    // Until a printer is set the item cannot be picked.
    EXPECT_FALSE(pickFromContextMenu(window, QPointF(300, 400), {QStringLiteral("Print This Page…")}))
        << "nothing prints yet";
    QList<std::optional<int>> printed;
    window.view.setPrinter([&](std::optional<int> page) { printed.append(page); });
    EXPECT_TRUE(pickFromContextMenu(window, QPointF(300, 400), {QStringLiteral("Print This Page…")}, 1));
    // The point at x -40 lies left of the page, so no page number is passed and the whole document
    // is meant. The pick before it, on page index 1, passes 2, as pages are counted from 1 here.
    EXPECT_TRUE(pickFromContextMenu(window, QPointF(-40, 400), {QStringLiteral("Print This Page…")}, 1));
    EXPECT_EQ(printed, (QList<std::optional<int>>{2, std::nullopt}));
}

// The menu's edit commands act on the selected objects, as the Edit menu's.
TEST(EditingViewContextMenu, EditCommandsActOnTheSelectedShape)
{
    const QStringList commands{QStringLiteral("Copy"), QStringLiteral("Cut"), QStringLiteral("Duplicate"),
                               QStringLiteral("Delete")};
    {
        EditingViewWindow window;
        window.view.setViewMode(OVEditingView::Shapes);
        for (const QString &command : commands)
            EXPECT_FALSE(pickFromContextMenu(window, QPointF(300, 400), {command}))
                << "nothing selected: " << command.toStdString();
    }
    const struct {
        QString command;
        int shapesLeft;
    } cases[] = {{QStringLiteral("Copy"), 1}, {QStringLiteral("Duplicate"), 2}, {QStringLiteral("Cut"), 0},
                 {QStringLiteral("Delete"), 0}};
    for (const auto &c : cases) {
        EditingViewWindow window;
        const auto shape = window.doc.addShape(QRectF(100, 100, 50, 50));
        window.view.setViewMode(OVEditingView::Shapes);
        window.view.selectObject(of(shape), false, false);
        // The menu opens at (300, 400), well away from the shape at 100 to 150, so the command
        // must go by the selection and not by what lies under the pointer.
        ASSERT_TRUE(pickFromContextMenu(window, QPointF(300, 400), {c.command})) << c.command.toStdString();
        EXPECT_EQ(int(window.doc.page()->pageObjects().size()), c.shapesLeft) << c.command.toStdString();
    }
}

// On a page turned a quarter the vertical line still shows upright, with the
// help below it, and Return cuts the page where it shows.
TEST(EditingViewContextMenu, ASplitOnATurnedPageShowsAndCutsWhereTheLineIs)
{
    EditingViewWindow window;
    window.doc.page(0)->setRotation(90);
    // The turned page takes up a different area, so the layout is redone before points are
    // converted to screen positions.
    window.view.layoutDocumentView();
    ASSERT_TRUE(pickFromContextMenu(window, QPointF(300, 400), {QStringLiteral("Split Pages Vertically…")}));
    ASSERT_EQ(window.view.viewMode(), 5);
    const QPoint line = window.at(window.view.pageSplitPoint());
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return window.view.viewport()->grab().toImage();
    };
    // The limits are loose so that a line blended with the page beneath it still counts as red.
    const auto isRed = [](const QColor &colour) {
        return colour.red() > 200 && colour.green() < 120 && colour.blue() < 120;
    };
    QImage image = shown();
    // Points are in logical pixels while the grabbed image is in device pixels, so each position
    // is multiplied by this ratio before a pixel is read.
    const double ratio = image.devicePixelRatio();
    // The line lies on whole pixels: on the one of its point or beside it.
    const auto redNear = [&](const QPoint &at) {
        for (int dx = -1; dx <= 1; ++dx)
            if (isRed(image.pixelColor((at + QPoint(dx, 0)) * ratio)))
                return true;
        return false;
    };
    EXPECT_TRUE(redNear(QPoint(line.x(), line.y() - 120))) << "the line runs up the screen";
    EXPECT_FALSE(redNear(QPoint(line.x() + 120, line.y()))) << "not across it";
    // The same spot is read twice: dark while the help covers it, and light as the bare page after
    // the first key press.
    const QPoint underHelp(line.x() + 40, line.y() + 40);
    EXPECT_LT(image.pixelColor(underHelp * ratio).lightness(), 128) << "the help shows below the split point";
    pressKey(window.view, Qt::Key_Left);
    EXPECT_GT(shown().pixelColor(underHelp * ratio).lightness(), 200) << "and goes once the line moves";
    // The split point is read before Return, since the cut ends the split.
    const QPointF cutAt = window.view.pageSplitPoint();
    pressKey(window.view, Qt::Key_Return);
    ASSERT_EQ(window.doc.master().pageCount(), 3);
    // Turned a quarter, the page's own y runs left to right on screen.
    EXPECT_NEAR(window.doc.page(0)->boundsForBox(PDFDisplayBox::Media).height(), 792 - cutAt.y(), 1e-3);
    // The two heights add up to 792: the first page gets the part above the line in the page's own
    // y, and the second the part below it.
    EXPECT_NEAR(window.doc.page(1)->boundsForBox(PDFDisplayBox::Media).height(), cutAt.y(), 1e-3);
    EXPECT_LT(cutAt.y(), 396) << "Left moved the line left on screen";
}
