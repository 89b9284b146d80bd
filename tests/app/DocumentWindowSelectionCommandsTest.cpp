/*
 * Checks that menu commands triggered on a document window reach the right target, either the
 * objects selected in the page view or the pages selected in the thumbnail list. The tests share a
 * window whose first page holds two rectangles; they select something, trigger a menu action by
 * its name, then compare the page's object list, the page count or the undo title. The menus are
 * validated before an action is read, so that its enabled state and text fit the current
 * selection.
 */
#include "app/DocumentWindow.h"
#include "app/MenuBarBuilder.h"
#include "document/DocumentPagesContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "platform/ui/PDFThumbnailView.h"
#include "support/PDFFixtures.h"
#include "view/OVPDFView.h"
#include "EditingRun.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window on two pages whose first page holds two rectangles, the view
// focused in mode.
struct SelectionWindow {
    explicit SelectionWindow(int mode)
    {
        window = run.open(PDFFixtures::textPDF(2));
        page = window->documentPages().masterPDFDocument().orvelPageAtIndex(0);
        for (const double x : {100.0, 300.0}) {
            auto shape = std::make_shared<OVRectangle>(page.get(), QRectF(x, 100, 50, 50));
            page->addShape(shape);
            shapes.append(shape);
        }
        window->show();
        QApplication::setActiveWindow(window);
        view()->setFocus();
        view()->setViewMode(mode);
    }
    OVPDFView *view() const { return static_cast<OVPDFView *>(window->pdfView()); }
    // The last shape given also becomes the active object, so the list must not be empty.
    void select(const QList<std::shared_ptr<OVShape>> &selected)
    {
        QList<OVSelectableObject> objects;
        for (const auto &shape : selected)
            objects.append(OVSelectableObject::of(shape));
        view()->setSelectedObjects(objects);
        view()->setActivePageObject(objects.last());
    }
    QString undoTitle() const
    {
        window->menus()->validate();
        return command(window, "undo")->text();
    }
    // The assertion returns from this helper only, so the calling test goes on after a disabled
    // action. Ending the turn closes the undo step before the next command starts its own.
    void trigger(const char *action)
    {
        window->menus()->validate();
        ASSERT_TRUE(command(window, action)->isEnabled()) << action;
        command(window, action)->trigger();
        endTurn();
    }

    EditingRun run;
    DocumentWindow *window = nullptr;
    std::shared_ptr<OVPDFPage> page;
    QList<std::shared_ptr<OVShape>> shapes;
};

} // namespace

TEST(DocumentWindowSelectionCommands, DeleteTakesTheFocusedViewsObjectsElseTheSelectedPages)
{
    const struct {
        const char *name;
        int mode;
        int shapesLeft;
        int pagesLeft;
    } cases[] = {
        {"objects selected in the view", 2, 0, 2},
        {"browsing", 0, 2, 1},
    };
    for (const auto &c : cases) {
        SelectionWindow run(c.mode);
        ASSERT_TRUE(run.view()->hasFocus()) << c.name;
        // Index 1, the second page, is selected in both cases. With the rectangles selected too,
        // they go and both pages stay; when browsing, the page goes and the rectangles on the
        // first page stay.
        run.window->thumbnailView()->selectIndexes({1});
        if (c.mode != 0)
            run.select(run.shapes);
        run.trigger("delete");
        EXPECT_EQ(int(run.page->pageObjects().size()), c.shapesLeft) << c.name;
        EXPECT_EQ(run.window->documentPages().masterPDFDocument().pageCount(), c.pagesLeft) << c.name;
    }
}

TEST(DocumentWindowSelectionCommands, CopyPasteAndArrangeReachTheView)
{
    SelectionWindow run(2);
    run.select(run.shapes);
    run.trigger("copy");
    run.trigger("paste");
    // Two rectangles and their two pasted copies.
    ASSERT_EQ(run.page->pageObjects().size(), 4);
    EXPECT_EQ(run.undoTitle(), "Undo Add objects");

    run.select({run.shapes.first()});
    run.trigger("doMoveObjectsToFront");
    // The list runs from back to front, so the frontmost object is the last.
    EXPECT_EQ(run.page->pageObjects().last(), run.shapes.first());
    EXPECT_EQ(run.undoTitle(), "Undo Bring Object To Front");
}
