/*
 * Checks what each view mode selects, keeps, drops or opens for editing. A test puts shapes and
 * annotations on the document of an EditingViewWindow, drives its view by direct calls or by
 * clicks at page points, then reads the selection, the active object, the text selection and the
 * page to split back from the view. Where one case could leave something behind for the next, the
 * loop builds a new window per row; the lock and select-all tests share one window because each
 * row sets the selection or mode afresh.
 */
#include "EditingViewWindow.h"

#include "document/ViewState.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFSelection.h"
#include "view/OVBorderedTextView.h"

#include <QTextDocument>

// In these rows the active object survives whenever the new mode is not 0, the text selection only
// on entering 0, and the page to split only on entering 5, from 5 itself too. The selected objects
// survive only from 2 to 3.
TEST(EditingViewModes, TransitionsKeepOrEmptyWhatTheNewModeAsks)
{
    struct Case {
        int from, to;
        bool keepsObjects, keepsActive, keepsText, keepsSplitPage;
    };
    const Case cases[] = {
        {2, 0, false, false, true, false}, {0, 1, false, true, false, false}, {1, 2, false, true, false, false},
        {2, 3, true, true, false, false},  {3, 4, false, true, false, false}, {4, 5, false, true, false, true},
        {5, 5, false, true, false, true},  {5, 2, false, true, false, false},
    };
    for (const Case &c : cases) {
        EditingViewWindow window;
        auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
        // The starting mode is set before anything is selected, so this first change has nothing
        // to drop and the checks below see the effect of the second one.
        window.view.setViewMode(c.from);
        window.view.setSelectedObjects({of(a)});
        window.view.setActivePageObject(of(a));
        // All the text, whatever the mode.
        window.view.PDFView::selectAll();
        // Without selected text the rows that expect none afterwards would pass without testing
        // anything.
        ASSERT_TRUE(window.view.currentSelection());
        window.view.setPageToSplit(window.doc.page(0));
        window.view.setViewMode(c.to);
        const std::string what = std::to_string(c.from) + " to " + std::to_string(c.to);
        EXPECT_EQ(window.view.viewMode(), c.to) << what;
        EXPECT_EQ(!window.view.selectedObjects().isEmpty(), c.keepsObjects) << what;
        EXPECT_EQ(!window.view.activePageObject().isNull(), c.keepsActive) << what;
        EXPECT_EQ(window.view.currentSelection() != nullptr, c.keepsText) << what;
        EXPECT_EQ(window.view.pageToSplit() != nullptr, c.keepsSplitPage) << what;
        // The document's text selection is the view's.
        EXPECT_EQ(window.view.viewState()->currentSelection(), window.view.currentSelection()) << what;
    }
}

// The three objects lie side by side, so x = 120, 220 and 320 at y = 120 hit a, b and note. One
// window serves the whole test, and each click starts from the selection the last one left.
TEST(EditingViewModes, ClicksSelectByModeAndShift)
{
    EditingViewWindow window;
    auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
    auto b = window.doc.addShape(QRectF(200, 100, 50, 50));
    auto note = window.doc.addSquare(QRectF(300, 100, 50, 50));
    OVPDFView &view = window.view;

    // Shift adds to the selection in click order. A click on the annotation acts as one on bare
    // paper does: it empties the selection.
    view.setViewMode(2);
    window.click({120, 120});
    window.click({220, 120}, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedObjects(), (QList<OVSelectableObject>{of(a), of(b)}));
    window.click({320, 120}); // an annotation is nothing in shape editing
    EXPECT_TRUE(view.selectedObjects().isEmpty());

    // This mode takes shapes and annotations alike. A plain click on an object not yet selected
    // replaces the selection, so a is gone once note is clicked.
    view.setViewMode(3);
    window.click({120, 120});
    window.click({320, 120});
    EXPECT_EQ(view.selectedObjects(), (QList<OVSelectableObject>{of(note)}));
    window.click({220, 120}, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedObjects(), (QList<OVSelectableObject>{of(note), of(b)}));
    // Shift on a selected object only makes it active.
    window.click({320, 120}, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedObjects(), (QList<OVSelectableObject>{of(note), of(b)}));
    EXPECT_EQ(view.activePageObject(), of(note));
    // A plain click on a selected one keeps them all.
    window.click({220, 120});
    EXPECT_EQ(view.selectedObjects(), (QList<OVSelectableObject>{of(note), of(b)}));
    EXPECT_EQ(view.activePageObject(), of(b));

    // With two objects selected, Shift on note kept it. With note alone, the same click lets it
    // go, and the active object goes with it.
    view.setViewMode(1);
    window.click({320, 120});
    window.click({320, 120}, Qt::ShiftModifier); // removing the only one
    EXPECT_TRUE(view.selectedObjects().isEmpty());
    EXPECT_TRUE(view.activePageObject().isNull());
}

// A double click on paper ends in mode 0, on a shape in 2 and on an annotation in 1, whatever the
// row's starting mode. The annotation is reached even from mode 2, where a single click on it
// selects nothing.
TEST(EditingViewModes, DoubleClicksSwitchToTheModeOfWhatIsHit)
{
    struct Case {
        int from;
        QPointF at;
        int to;
    };
    // The paper point is clear of both objects, which end at x = 350 and y = 150.
    const QPointF paper(500, 600), shape(120, 120), annotation(320, 120);
    const Case cases[] = {{1, paper, 0}, {2, paper, 0}, {3, paper, 0}, {4, paper, 0},
                          {0, paper, 0}, {1, shape, 2}, {2, annotation, 1}, {0, shape, 2}};
    for (const Case &c : cases) {
        EditingViewWindow window;
        auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
        auto note = window.doc.addSquare(QRectF(300, 100, 50, 50));
        window.view.setViewMode(c.from);
        window.doubleClick(c.at);
        EXPECT_EQ(window.view.viewMode(), c.to) << c.from << " at " << c.at.x();
        // Rows that end on paper have nothing to select; the others must leave just the object
        // that was hit.
        if (c.to != 0)
            EXPECT_EQ(window.view.selectedObjects().size(), 1) << c.from << " at " << c.at.x();
    }
}

// The double click at (150, 520) falls inside the box, which spans 100 to 220 by 500 to 540. It
// both enters mode 2 and opens the box for typing, so no separate call starts the editing.
TEST(EditingViewModes, LeavingAModeEndsTextEditingAndKeepsTheBoxSelected)
{
    EditingViewWindow window;
    QTextDocument text;
    text.setPlainText(QStringLiteral("Hello"));
    auto box = std::make_shared<OVTextBox>(window.doc.page().get(), QRectF(100, 500, 120, 40), text);
    window.doc.page()->addShape(box);
    window.doubleClick({150, 520});
    ASSERT_EQ(window.view.viewMode(), 2);
    ASSERT_TRUE(box->isEditing());
    ASSERT_EQ(window.view.textBoxBeingEdited(), box.get());

    // Going from 2 to 3 is the change that keeps selected objects, so the box must stay selected
    // while its editor closes and its text stays as it was.
    window.view.setViewMode(3);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(window.view.textBoxBeingEdited(), nullptr);
    EXPECT_EQ(window.view.selectedObjects(), QList<OVSelectableObject>{of(std::static_pointer_cast<OVShape>(box))});
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Hello"));
}

// The editor is a widget laid over the page, so its geometry is compared with the box's bounds
// mapped to widget coordinates. Two pixels of slack leave room for rounding to whole pixels and
// for the border.
TEST(EditingViewModes, TheEditorFollowsScrollAndZoom)
{
    EditingViewWindow window;
    QTextDocument text;
    text.setPlainText(QStringLiteral("Follow me"));
    auto box = std::make_shared<OVTextBox>(window.doc.page().get(), QRectF(100, 500, 120, 40), text);
    window.doc.page()->addShape(box);
    window.doubleClick({150, 520});
    auto *editor = dynamic_cast<OVBorderedTextView *>(box->editor());
    ASSERT_TRUE(editor);
    const QRectF shown = window.view.widgetRectFromPageRect(box->bounds());
    EXPECT_NEAR(editor->geometry().center().y(), shown.center().y(), 2);

    window.view.setScaleFactor(2);
    // Pending events are handled first, so a move or resize that the zoom left in the queue has
    // happened before the geometry is read.
    QCoreApplication::processEvents();
    // The box is mapped anew because the zoom changes the mapping; the earlier rectangle holds
    // only for the old scale.
    const QRectF zoomed = window.view.widgetRectFromPageRect(box->bounds());
    EXPECT_NEAR(editor->geometry().height(), zoomed.height(), 2);
    EXPECT_NEAR(editor->geometry().center().x(), zoomed.center().x(), 2);
    EXPECT_NEAR(editor->geometry().center().y(), zoomed.center().y(), 2);
}

// The two queries are not opposites: an empty selection answers no to both, and a locked shape
// together with an annotation answers yes to both.
TEST(EditingViewModes, LockQueriesCountAnnotationsAsUnlocked)
{
    EditingViewWindow window;
    auto locked = window.doc.addShape(QRectF(100, 100, 50, 50));
    locked->setLocked(true);
    auto note = window.doc.addSquare(QRectF(300, 100, 50, 50));
    struct Case {
        QList<OVSelectableObject> selected;
        bool unlocked, locked;
    };
    for (const Case &c : {Case{{}, false, false}, Case{{of(locked)}, false, true}, Case{{of(note)}, true, false},
                          Case{{of(locked), of(note)}, true, true}}) {
        window.view.setSelectedObjects(c.selected);
        EXPECT_EQ(window.view.hasUnlockedSelectedSourceObjects(), c.unlocked) << c.selected.size();
        EXPECT_EQ(window.view.hasLockedSelectedSourceObjects(), c.locked) << c.selected.size();
    }
}

// The shape on page 1 has the same bounds as the one on page 0 and must not turn up in any row,
// since page 0 is the current one.
TEST(EditingViewSelectAll, SelectsWhatTheModeEditsOnTheCurrentPageTheLastOneActive)
{
    EditingViewWindow window;
    const auto rectangle = window.doc.addShape(QRectF(10, 10, 50, 50));
    const auto square = window.doc.addSquare(QRectF(100, 100, 50, 50));
    window.doc.addShape(QRectF(10, 10, 50, 50), 1);
    // The order in the lists matters: shapes come before annotations, so in mode 3 the square is
    // last and becomes the active object.
    const struct {
        int mode;
        QList<OVSelectableObject> selected;
    } cases[] = {
        {1, {of(square)}},
        {2, {of(rectangle)}},
        {3, {of(rectangle), of(square)}},
        {4, {}},
    };
    for (const auto &c : cases) {
        window.view.setViewMode(c.mode);
        window.view.selectAll();
        EXPECT_EQ(window.view.selectedObjects(), c.selected) << c.mode;
        // Mode 4 selects nothing, and last() may not be called on an empty list.
        if (!c.selected.isEmpty())
            EXPECT_EQ(window.view.activePageObject(), c.selected.last()) << c.mode;
    }
}
