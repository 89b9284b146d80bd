/*
 * These tests drive a view over a real document and check two things: which views repaint after a
 * change, and how commands that restack, align or distribute the selection change the page. A
 * typical test adds objects, sets the view mode, selects, runs one command, and then compares the
 * page's order or the shapes' bounds with expected values. The mode is set before the selection,
 * and modes 1, 2 and 3 differ in what they let move. Several tests then go through the document's
 * undo manager to check that a command on many objects is one named step.
 */
#include "EditingViewWindow.h"

#include "document/DocumentNotices.h"
#include "document/DocumentSignals.h"
#include "platform/core/UndoManager.h"

#include <QPaintEvent>
#include <QSignalSpy>

#include <functional>

namespace {

// The names of page 1's shapes, bottom first, by their left edges.
QString stackNames(const OVPDFPage &page)
{
    // Dividing the left edge by 100 and truncating gives the letter, so x 0 is A and x 230 would
    // be C. The cast result is used unchecked, so each object on the page must be an OVShape.
    QString names;
    for (const auto &object : page.pageObjects())
        names += QChar('A' + int(std::dynamic_pointer_cast<OVShape>(object)->bounds().x() / 100));
    return names;
}

// The area of a widget painted while it lives.
class Painted : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so recording ends with the
    // scope of the Painted.
    explicit Painted(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            area += static_cast<QPaintEvent *>(event)->region();
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
    QRegion area;
};

} // namespace

TEST(EditingViewRedisplay, EachViewRedrawsTheChangesOfItsOwnDocumentOnly)
{
    EditingViewWindow first, second;
    const auto onFirst = first.doc.addShape(QRectF(100, 100, 50, 50));
    const auto onSecond = second.doc.addShape(QRectF(300, 300, 50, 50));
    // A redraw is asked for on the next turn of the event loop, and painted on the one after.
    const auto settle = [] {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    };
    // The paints caused by showing the views and adding the shapes must be over before recording
    // starts, or they would count as redraws of the first change.
    settle();
    const auto painted = [&](OVShape &changed) {
        const Painted inFirst(first.view.viewport()), inSecond(second.view.viewport());
        // The change is announced with an empty rectangle, yet the view of that shape's document
        // is expected to repaint.
        changed.propagateChangesWithRect(QRectF());
        settle();
        return std::pair{!inFirst.area.isEmpty(), !inSecond.area.isEmpty()};
    };
    EXPECT_EQ(painted(*onFirst), std::pair(true, false));
    EXPECT_EQ(painted(*onSecond), std::pair(false, true));

    // The document itself lives on in the window, so the shape can still announce a change. Only
    // the link from the view is gone.
    first.view.setMasterDocument(nullptr);
    settle();
    EXPECT_EQ(painted(*onFirst).first, false) << "a view that let go of its document";
}

TEST(EditingViewArrange, StackingMovesAreOneNamedStepUndone)
{
    using R = OVPDFView::Restacking;
    // Strings list shapes bottom first. Taking "to back" as the example, ABCDE with B and D
    // selected becomes BDACE: the moved shapes keep their order among themselves. With C locked,
    // moving B and C forward gives ACBDE, so B passes C while C does not pass D, and the undo name
    // is still plural.
    const struct {
        const char *name;
        QString selected;
        QString locked;
        R restacking;
        QString expected;
        const char *undoName;
    } cases[] = {
        {"forward", "BC", "", R::Forward, "ADBC", "Bring Objects Forward"},
        {"backward", "D", "", R::Backward, "ABDCE", "Send Object Backward"},
        {"to back", "BD", "", R::ToBack, "BDACE", "Send Objects To Back"},
        {"to front", "AC", "", R::ToFront, "BDEAC", "Bring Objects To Front"},
        {"locked shapes go down", "C", "C", R::ToBack, "CABDE", "Send Object To Back"},
        {"locked shapes stay up", "BC", "C", R::Forward, "ACBDE", "Bring Objects Forward"},
        {"at the bottom a locked shape goes up", "A", "A", R::ToFront, "BCDEA", "Bring Object To Front"},
    };
    for (const auto &c : cases) {
        EditingViewWindow window;
        // With four shapes, one step forward takes B and C past D to the very top. The std::string
        // makes this a comparison of text and not of pointers.
        const int count = c.name == std::string("forward") ? 4 : 5;
        QList<OVSelectableObject> selection;
        for (int i = 0; i < count; ++i) {
            // Left edges 100 apart are what lets stackNames turn a position back into the letter
            // used in the table.
            auto shape = window.doc.addShape(QRectF(100 * i, 100, 50, 50));
            const QChar letter('A' + i);
            shape->setLocked(c.locked.contains(letter));
            if (c.selected.contains(letter))
                selection.append(of(shape));
        }
        window.view.setViewMode(2);
        window.view.setSelectedObjects(selection);
        const QString before = stackNames(*window.doc.page());
        const bool upwards = c.restacking == R::Forward || c.restacking == R::ToFront;
        // The list of movable objects has to match the direction, since the view works out
        // separately what can go up and what can go down.
        window.view.restack(upwards ? window.view.selectedObjectsThatCanMoveForward()
                                    : window.view.selectedObjectsThatCanMoveBackward(),
                            c.restacking);
        EXPECT_EQ(stackNames(*window.doc.page()), c.expected) << c.name;
        UndoManager &undo = window.doc.undoManager();
        EXPECT_EQ(undo.undoActionName(), c.undoName) << c.name;
        // A single undo must bring back the whole order, however many shapes moved, and a single
        // redo must repeat it.
        undo.undo();
        EXPECT_EQ(stackNames(*window.doc.page()), before) << c.name;
        undo.redo();
        EXPECT_EQ(stackNames(*window.doc.page()), c.expected) << c.name;
    }
}

TEST(EditingViewArrange, AnnotationsMoveUpWithinTheirList)
{
    EditingViewWindow window;
    auto a = window.doc.addSquare(QRectF(0, 0, 10, 10));
    auto b = window.doc.addSquare(QRectF(20, 0, 10, 10));
    auto c = window.doc.addSquare(QRectF(40, 0, 10, 10));
    window.view.setViewMode(1);
    window.view.setSelectedObjects({of(b)});
    EXPECT_EQ(window.view.selectedObjectsThatCanMoveForward(), QList<OVSelectableObject>{of(b)});
    window.view.restack(window.view.selectedObjectsThatCanMoveForward(), OVPDFView::Restacking::Forward);
    // The annotation list runs from bottom to top like the shapes, so one step forward swaps b
    // with c.
    EXPECT_EQ(window.doc.page()->annotations(), (QList<std::shared_ptr<PDFAnnotation>>{a, c, b}));
    window.doc.undoManager().undo();
    EXPECT_EQ(window.doc.page()->annotations(), (QList<std::shared_ptr<PDFAnnotation>>{a, b, c}));
}

TEST(EditingViewArrange, NothingMovesPastTheEnds)
{
    EditingViewWindow window;
    auto a = window.doc.addShape(QRectF(0, 100, 50, 50));
    auto b = window.doc.addShape(QRectF(100, 100, 50, 50));
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(b)});
    EXPECT_TRUE(window.view.selectedObjectsThatCanMoveForward().isEmpty());
    window.view.setSelectedObjects({of(a)});
    EXPECT_TRUE(window.view.selectedObjectsThatCanMoveBackward().isEmpty());
    // Shape a has b above it and so has room to rise, but in mode 3 nothing is offered for moving
    // forward.
    window.view.setViewMode(3);
    window.view.setSelectedObjects({of(a)});
    EXPECT_TRUE(window.view.selectedObjectsThatCanMoveForward().isEmpty());
}

TEST(EditingViewArrange, AligningLeftEdgesMovesALineAsAWhole)
{
    EditingViewWindow window;
    auto r1 = window.doc.addShape(QRectF(10, 100, 20, 20));
    auto r2 = window.doc.addShape(QRectF(40, 200, 20, 20));
    auto r3 = window.doc.addShape(QRectF(70, 300, 20, 20));
    // The bounds of a line hold its two end points: x and y are the start, width and height are
    // the end. This line therefore reads as QRectF(50, 0, 80, 30).
    auto line = window.doc.addLine({50, 0}, {80, 30});
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(r1), of(r2), of(r3), of(line)});
    window.view.align(OVArrangement::Alignment::LeftEdges);
    EXPECT_EQ(r2->bounds(), QRectF(10, 200, 20, 20));
    EXPECT_EQ(r3->bounds(), QRectF(10, 300, 20, 20));
    // The leftmost edge of the selection is 10, so the line moves by 40: its start goes from 50 to
    // 10 and its end from 80 to 40. Changing x alone would have stretched it.
    EXPECT_EQ(line->bounds(), QRectF(10, 0, 40, 30));
    UndoManager &undo = window.doc.undoManager();
    EXPECT_EQ(undo.undoActionName(), "Align left edges");
    undo.undo();
    EXPECT_EQ(r3->bounds(), QRectF(70, 300, 20, 20));
    EXPECT_EQ(line->bounds(), QRectF(50, 0, 80, 30));
}

TEST(EditingViewArrange, CommandsOnManyShapesAskForOneRedrawOfTheirPage)
{
    EditingViewWindow window;
    QList<OVSelectableObject> selection;
    for (int i = 0; i < 40; ++i)
        selection.append(of(window.doc.addShape(QRectF(10 + i * 13, 20 + i * 17, 10, 10))));
    window.view.setViewMode(2);
    window.view.setSelectedObjects(selection);
    // The active shape is the one furthest right, at x 10 + 39 * 13 = 517. The check after the
    // loop expects it at 10, so aligning goes by the leftmost edge and not by the active shape.
    window.view.setActivePageObject(selection.last());
    UndoManager &undo = window.doc.undoManager();
    const struct {
        const char *name;
        std::function<void()> command;
        int viewRedraws;
    } commands[] = {
        {"align", [&] { window.view.align(OVArrangement::Alignment::LeftEdges); }, 1},
        {"undo", [&] { undo.undo(); }, 1},
        {"redo", [&] { undo.redo(); }, 1},
        {"paste", [&] { window.view.copy(); window.view.paste(); }, 0},
    };
    // The commands run in table order on one window and build on each other: undo and redo need
    // the align before them, and paste takes the count from 40 to 80.
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        // New spies for each command start at zero, so the counts belong to that command alone.
        QSignalSpy viewRedraws(&window.doc.held.notices().documentSignals(), &DocumentSignals::editingViewNeedsDisplay);
        QSignalSpy redisplays(&window.doc.held.notices().documentSignals(), &DocumentSignals::objectNeedsRedisplaying);
        c.command();
        EXPECT_EQ(viewRedraws.count(), c.viewRedraws);
        EXPECT_EQ(redisplays.count(), 1);
    }
    EXPECT_EQ(selection.last().shape->bounds(), QRectF(10, 20 + 39 * 17, 10, 10));
    EXPECT_EQ(window.doc.page()->pageObjects().size(), 80);
}

TEST(EditingViewArrange, DistributingNamesItsStep)
{
    EditingViewWindow window;
    auto a = window.doc.addShape(QRectF(0, 100, 10, 10));
    auto b = window.doc.addShape(QRectF(15, 200, 20, 10));
    auto c = window.doc.addShape(QRectF(90, 300, 10, 10));
    window.view.setViewMode(2);
    window.view.setSelectedObjects({of(a), of(b), of(c)});
    // The shapes span 0 to 100 and are 10 + 20 + 10 = 40 wide together, which leaves 60 for two
    // gaps of 30. So b starts at 10 + 30 = 40.
    window.view.distributeFreeSpace(Qt::Horizontal);
    EXPECT_EQ(b->bounds(), QRectF(40, 200, 20, 10));
    EXPECT_EQ(window.doc.undoManager().undoActionName(), "Distribute horizontally");
    window.view.distributeCentres(Qt::Vertical);
    EXPECT_EQ(b->bounds(), QRectF(40, 200, 20, 10)); // already even
    // With two shapes there is none in between to move, so b stays where it is.
    window.view.setSelectedObjects({of(a), of(b)});
    window.view.distributeCentres(Qt::Horizontal);
    EXPECT_EQ(b->bounds(), QRectF(40, 200, 20, 10));
}
