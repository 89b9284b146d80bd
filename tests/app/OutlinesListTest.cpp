/*
 * Checks the outline list at three levels: a list alone with a document built in memory, a list
 * over a file whose items are read bit by bit, and a whole window driven by mouse and keys. The
 * outline tree is the state they share: drops, renames and keys change it, and tests compare its
 * labels, written with a dot for each level below the top. A test that changes the tree directly
 * must tell the list afterwards, by a reload or the outline-changed signal. In a window, a turn of
 * the event loop must follow input before results are read.
 */
#include "EditingRun.h"

#include "app/MenuAction.h"
#include "app/OVOutlinesOutlineView.h"
#include "app/OutlineFindReplacePanel.h"
#include "app/OutlinesTreeModel.h"
#include "app/PagesDragMimeData.h"
#include "document/DocumentTestFixtures.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFView.h"
#include "support/OutlineFixtures.h"
#include "support/PDFFixtures.h"

#include <QAbstractButton>
#include <QAction>
#include <QBrush>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

using OutlineFixtures::item;
using OutlineFixtures::labels;

// Gives the labels alone, without dots for depth, in the order of the list passed in.
QStringList labelsOf(const QList<PDFOutline *> &items)
{
    QStringList all;
    for (const PDFOutline *each : items)
        all << each->label();
    return all;
}

// Twelve pages and the outline A (page 3), B (open, with B1 on page 5 and
// B2 on page 9), C (page 9), D (page 11), in a list of its own.
class OutlinesListView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVPDFDocument &master = document.masterPDFDocument();
        ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(12, QSizeF(200, 300))));
        // The tests change the outline and undo it without going back to the event loop, so undo
        // steps must not depend on its turns.
        document.undoManager().setGroupsByEvent(false);
        root = item({}, {item("A"), item("B", {item("B1"), item("B2")}), item("C"), item("D")});
        // Indexes count from 0: A leads to page 3, which is index 2.
        leadTo(A(), 2);
        leadTo(B1(), 4);
        // B2 and C lead to the same page, index 8. The selection test relies on this: B2 is taken
        // while B is open, and C once B is collapsed.
        leadTo(B()->childAtIndex(1), 8);
        leadTo(root->childAtIndex(2), 8);
        leadTo(D(), 10);
        // Set before the list gets the document, so B starts out expanded.
        B()->setIsOpen(true);
        master.setOutlineRoot(root);
        // The list asks through this function which page is shown. A test sets shownPage and then
        // calls updateOutlineSelection, as changing the number alone does nothing.
        list.setShownPageIndex([this] { return shownPage; });
        list.setDocument(&document);
    }
    // The point is the top of the page, since PDF coordinates count up from the bottom and the
    // pages are 300 high.
    void leadTo(const std::shared_ptr<PDFOutline> &outline, int pageIndex)
    {
        outline->setDestination(
            std::make_shared<PDFDestination>(document.masterPDFDocument().pageAtIndex(pageIndex), QPointF(0, 300)));
    }
    // These accessors look an item up by its place at the time of the call. After a move the same
    // name may give another item: once A has left the top level, B() returns C. Tests that move
    // items therefore hold the item in a pointer first.
    std::shared_ptr<PDFOutline> A() const { return root->childAtIndex(0); }
    std::shared_ptr<PDFOutline> B() const { return root->childAtIndex(1); }
    std::shared_ptr<PDFOutline> B1() const { return B()->childAtIndex(0); }
    std::shared_ptr<PDFOutline> D() const { return root->childAtIndex(3); }
    OutlinesTreeModel &model() { return *list.outlinesModel(); }
    QModelIndex indexOf(const std::shared_ptr<PDFOutline> &outline) { return model().indexOfItem(outline.get()); }
    // What a drag of outlines from this list carries.
    std::unique_ptr<QMimeData> dragOf(const QList<std::shared_ptr<PDFOutline>> &outlines)
    {
        QModelIndexList rows;
        for (const auto &outline : outlines)
            rows.append(indexOf(outline));
        // mimeData hands over a new object that the caller must delete.
        return std::unique_ptr<QMimeData>(model().mimeData(rows));
    }
    // A drag of page rows as the pages list would make it. The session string tells which document
    // the rows belong to.
    std::unique_ptr<QMimeData> pageRows(const QList<int> &rows, const QString &session)
    {
        return std::make_unique<PagesDragMimeData>(rows, session, [] { return QString(); });
    }

    // The order counts: the document uses the defaults and the list uses the document, and members
    // are destroyed from the last to the first.
    TestDefaults test;
    PDFOrvelDocument document{test.defaults};
    std::shared_ptr<PDFOutline> root;
    int shownPage = 0;
    OVOutlinesOutlineView list;
    const QStringList original{"A", "B", ".B1", ".B2", "C", "D"};
};

} // namespace

TEST_F(OutlinesListView, anItemLeadingToAPageNotInTheMasterShowsRed)
{
    // C is led to a page of a different document, and D's page is taken out of the master, two
    // ways to end up outside it. B has no destination of its own and must not turn red for that.
    const auto other = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    ASSERT_TRUE(other);
    root->childAtIndex(2)->setDestination(std::make_shared<PDFDestination>(other->pageAtIndex(0), QPointF()));
    // Held so that the page outlives its removal, and D still leads to a page rather than to
    // nothing.
    const std::shared_ptr<PDFPage> taken = document.masterPDFDocument().pageAtIndex(10);
    document.masterPDFDocument().removePageAtIndex(10);
    struct Case {
        std::shared_ptr<PDFOutline> outline;
        bool red;
    } cases[] = {{A(), false}, {B(), false}, {root->childAtIndex(2), true}, {D(), true}};
    for (const Case &each : cases) {
        const QVariant colour = indexOf(each.outline).data(Qt::ForegroundRole);
        EXPECT_EQ(colour.isValid() && colour.value<QBrush>().color() == Qt::red, each.red)
            << each.outline->label().toStdString();
    }
}

TEST_F(OutlinesListView, aRenameInPlaceIsOneUndoStepAndKeepsTheListAsItWas)
{
    // Collapsing the row also closes the item, so B1 is renamed while it is hidden.
    list.collapse(indexOf(B()));
    ASSERT_FALSE(B()->isOpen());
    list.adjustOutlineSelection({D().get()});
    QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(model().setData(indexOf(B1()), "Renamed"));
    EXPECT_EQ(B1()->label(), "Renamed");
    EXPECT_EQ(indexOf(B1()).data().toString(), "Renamed");
    EXPECT_EQ(document.undoManager().undoActionName(), "Edit outline label");
    // A reset would make the view forget its selection and expanded rows, which the checks after
    // the undo would reveal.
    EXPECT_EQ(reset.size(), 0) << "the row is shown anew, not the whole tree";
    document.undoManager().undo();
    EXPECT_EQ(B1()->label(), "B1");
    EXPECT_EQ(labelsOf(list.selectedItems()), QStringList({"D"}));
    EXPECT_FALSE(list.isExpanded(indexOf(B())));
}

TEST_F(OutlinesListView, dropsAreTakenOnlyFromThisListAndThisDocumentsPages)
{
    TestDefaults otherDefaults;
    PDFOrvelDocument otherDocument(otherDefaults.defaults);
    otherDocument.masterPDFDocument().setOutlineRoot(item({}, {item("X")}));
    OutlinesTreeModel otherList;
    otherList.setDocument(&otherDocument);

    struct Case {
        const char *name;
        // A function, so that a case's data is made when its turn comes and each drag is freed at
        // the end of its round.
        std::function<std::unique_ptr<QMimeData>()> data;
        QModelIndex target;
        bool accepted;
    };
    // A drag is taken or refused as a whole: A and B together cannot go onto B, although A alone
    // could. Items of another document are refused even though they come from the same kind of
    // list.
    const Case cases[] = {
        {"own items onto another item", [&] { return dragOf({A(), D()}); }, indexOf(B()), true},
        {"own items between top-level rows", [&] { return dragOf({A()}); }, QModelIndex(), true},
        {"an item into itself", [&] { return dragOf({A(), B()}); }, indexOf(B()), false},
        {"an item into its own descendant", [&] { return dragOf({B()}); }, indexOf(B1()), false},
        {"items of another document's list",
         [&] { return std::unique_ptr<QMimeData>(otherList.mimeData({otherList.index(0, 0)})); }, indexOf(B()),
         false},
        {"rows of this document's pages list", [&] { return pageRows({1, 2}, document.sessionID()); }, indexOf(B()),
         true},
        {"rows of another document's pages list", [&] { return pageRows({1, 2}, otherDocument.sessionID()); },
         QModelIndex(), false},
        {"text", [] {
             auto text = std::make_unique<QMimeData>();
             text->setText("B");
             return text;
         }, QModelIndex(), false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const std::unique_ptr<QMimeData> data = each.data();
        ASSERT_TRUE(data);
        // Row -1 is Qt's way to say the drop is on the target itself and not between its children.
        // With an invalid target it means the list below its rows.
        EXPECT_EQ(model().canDropMimeData(data.get(), Qt::MoveAction, -1, 0, each.target), each.accepted);
        if (!each.accepted) {
            // The drop must refuse by itself too, since it can be called without asking first.
            EXPECT_FALSE(model().dropMimeData(data.get(), Qt::MoveAction, -1, 0, each.target));
        }
    }
    // Accepted cases were only asked about, not dropped, so the outline must be untouched and
    // nothing left to undo.
    EXPECT_EQ(labels(root), original);
    EXPECT_FALSE(document.undoManager().canUndo());
}

TEST_F(OutlinesListView, pageRowsDroppedBelowTheItemsBecomeItemsForThePages)
{
    // The rows come out of order on purpose. The new items follow the order of the pages, and row
    // 2 becomes "Page 3" because rows count from 0.
    const auto rows = pageRows({9, 2, 5}, document.sessionID());
    ASSERT_TRUE(model().dropMimeData(rows.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    EXPECT_EQ(labels(root), original + QStringList({"Page 3", "Page 6", "Page 10"}));
    EXPECT_EQ(document.undoManager().undoActionName(), "Add outlines for pages");
    // Only top-level rows count here: the four there were and three new ones. B1 and B2 belong to
    // B.
    EXPECT_EQ(model().rowCount(), 7);
    document.undoManager().undo();
    EXPECT_EQ(labels(root), original);
    EXPECT_EQ(model().rowCount(), 4);
}

TEST_F(OutlinesListView, movedItemsStaySelectedAndUndoPutsPlacesAndSelectionBack)
{
    list.adjustOutlineSelection({A().get()});
    // Leaves the move as the only step, so the undo below cannot take back something earlier.
    document.undoManager().removeAllActions();
    const auto moved = dragOf({A(), D()});
    // Kept because B() gives C after the move.
    const std::shared_ptr<PDFOutline> b = B();
    ASSERT_TRUE(model().dropMimeData(moved.get(), Qt::MoveAction, -1, 0, indexOf(b)));
    // Both items land behind B's existing children and keep their order among themselves.
    EXPECT_EQ(labels(root), QStringList({"B", ".B1", ".B2", ".A", ".D", "C"}));
    EXPECT_EQ(labelsOf(list.selectedItems()), QStringList({"A", "D"}));
    EXPECT_TRUE(list.isExpanded(indexOf(b)));
    EXPECT_EQ(document.undoManager().undoActionName(), "Move outlines");
    document.undoManager().undo();
    EXPECT_EQ(labels(root), original);
    // Before the move only A was selected. Undo brings that back, and not the pair selected by the
    // drop.
    EXPECT_EQ(labelsOf(list.selectedItems()), QStringList({"A"}));
    document.undoManager().redo();
    EXPECT_EQ(labels(root), QStringList({"B", ".B1", ".B2", ".A", ".D", "C"}));
}

// The item dropped into shows open to show the item dropped, and is saved
// open as it shows.
TEST_F(OutlinesListView, anItemDroppedIntoALeafOpensItAsItShows)
{
    list.show();
    const auto moved = dragOf({D()});
    const std::shared_ptr<PDFOutline> c = root->childAtIndex(2);
    ASSERT_FALSE(c->isOpen());
    // C has no children yet, so there is no open state to keep; the drop itself must open it, both
    // in the view and in the item that is saved.
    ASSERT_TRUE(model().dropMimeData(moved.get(), Qt::MoveAction, -1, 0, indexOf(c)));
    EXPECT_EQ(labels(root), QStringList({"A", "B", ".B1", ".B2", "C", ".D"}));
    EXPECT_TRUE(list.isExpanded(indexOf(c)));
    EXPECT_TRUE(c->isOpen());
}

TEST_F(OutlinesListView, theSelectionFollowsThePageShownWithoutTakingTheViewAlong)
{
    QSignalSpy chosen(&list, &OVOutlinesOutlineView::outlineChosen);
    // A leads to index 2, B1 to 4, B2 to 8 and D to 10. Page 6 gives B1, the last item before it,
    // and page 8 gives B2, which stands ahead of C on the same page. Page 0, before the first
    // destination, and page 11, past the last, both end on A.
    struct Case {
        int page;
        const char *selected;
    } cases[] = {{6, "B1"}, {8, "B2"}, {0, "A"}, {11, "A"}, {10, "D"}};
    for (const Case &each : cases) {
        shownPage = each.page;
        list.updateOutlineSelection();
        EXPECT_EQ(labelsOf(list.selectedItems()), QStringList({each.selected})) << each.page;
    }
    // Following the page is not a choice by the user. If it were told as one, the page view could
    // be sent away from the page being read.
    EXPECT_EQ(chosen.size(), 0);

    // Collapsing B closes it and hides its items from the walk.
    list.collapse(indexOf(B()));
    EXPECT_FALSE(B()->isOpen());
    shownPage = 8;
    list.updateOutlineSelection();
    EXPECT_EQ(labelsOf(list.selectedItems()), QStringList({"C"}));

    // The user's choice is told.
    list.selectionModel()->setCurrentIndex(indexOf(D()), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().value<std::shared_ptr<PDFOutline>>(), D());
}

TEST_F(OutlinesListView, rowsExpandAsTheirItemsAreOpenAcrossReloads)
{
    EXPECT_TRUE(list.isExpanded(indexOf(B())));
    // Changed directly in the tree, which the list does not see until the reload below.
    B1()->insertChildAtIndex(item("B1a"), 0);
    B1()->setIsOpen(true);
    B()->setIsOpen(false);
    model().reload();
    EXPECT_FALSE(list.isExpanded(indexOf(B())));
    // Expanding the row writes back to the item, and B1, open all along beneath a closed parent,
    // shows its own child without a further step.
    list.expand(indexOf(B()));
    EXPECT_TRUE(B()->isOpen());
    EXPECT_TRUE(list.isExpanded(indexOf(B1()))) << "an open item under a closed one opens when shown";
}

// A file's outline is read as the list shows it: an item's children when
// its row is first expanded, announced as rows inserted, and those of items
// the file has open as the list opens.
TEST(OutlinesListOfAFile, childrenAreReadWhenTheirRowIsFirstExpanded)
{
    for (const bool open : {false, true}) {
        TestDefaults test;
        PDFOrvelDocument document{test.defaults};
        ASSERT_TRUE(document.masterPDFDocument().loadData(OutlineFixtures::fileWithOutline(open)));
        OVOutlinesOutlineView list;
        list.setDocument(&document);
        OutlinesTreeModel &model = *list.outlinesModel();
        const QModelIndex part = model.index(0, 0);
        ASSERT_EQ(part.data().toString(), "Part");
        ASSERT_TRUE(model.hasChildren(part));
        // A closed item reports children before any are read, so its row can be expanded although
        // its row count is still 0.
        if (!open) {
            EXPECT_TRUE(model.canFetchMore(part));
            EXPECT_EQ(model.rowCount(part), 0);
            QList<int> counts; // before the insertion, after it, its first and last row
            // The row count must still be the old one here and the new one in rowsInserted. A view
            // works out its rows from these two signals and goes wrong if the count changes
            // outside them.
            QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &list,
                             [&](const QModelIndex &parent) { counts << model.rowCount(parent); });
            QObject::connect(&model, &QAbstractItemModel::rowsInserted, &list,
                             [&](const QModelIndex &parent, int first, int last) {
                                 counts << model.rowCount(parent) << first << last;
                             });
            list.expand(part);
            // The list is not on screen, so its layout is made here and not left for later.
            list.doItemsLayout();
            // Only the first four numbers belong to this row: 0 rows before, 2 after, inserted as
            // 0 to 1. The child that is open in the file is read next and adds numbers of its own.
            EXPECT_EQ(counts.mid(0, 4), (QList<int>{0, 2, 0, 1}));
        }
        EXPECT_TRUE(list.isExpanded(part)) << open;
        EXPECT_FALSE(model.canFetchMore(part));
        // This child is open in both forms of the file, so its own children must have been read
        // along with it, whether its parent was open from the start or expanded just now.
        const QModelIndex second = model.index(0, 0, part);
        EXPECT_EQ(model.index(1, 0, part).data().toString(), "Third");
        EXPECT_TRUE(list.isExpanded(second)) << "open in the file: " << open;
        EXPECT_EQ(model.index(0, 0, second).data().toString(), "Deep") << open;
    }
}

TEST(OutlinesListWindow, FollowSelectionOffOnlyShowsTheItemInTheInspector)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(12));
    ASSERT_TRUE(window);
    // The window fills its lists after opening, so the test waits before it replaces the outline.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->areListsFilled(); }, 30000));
    PDFOrvelDocument *document = window->document();
    OVPDFDocument &master = document->masterPDFDocument();
    auto root = item({}, {item("Seven"), item("Nine")});
    root->childAtIndex(0)->setDestination(std::make_shared<PDFDestination>(master.pageAtIndex(6), QPointF(0, 842)));
    root->childAtIndex(1)->setDestination(std::make_shared<PDFDestination>(master.pageAtIndex(8), QPointF(0, 842)));
    master.setOutlineRoot(root);
    // The outline was set on the document directly, and the window learns of it only by this
    // signal.
    emit document->documentSignals().outlineChanged();
    auto *list = qobject_cast<OVOutlinesOutlineView *>(window->outlinesOutlineView());
    ASSERT_TRUE(list);
    auto *follow = window->findChild<QAbstractButton *>("followSelectionButton");
    ASSERT_TRUE(follow);
    QSignalSpy inspected(&document->documentSignals(), &DocumentSignals::objectShouldBeInspected);

    // The case without following comes first, while the window still shows page 0, so a page that
    // stays put can be told from one that moved. Row 1 then leads to index 8.
    struct Case {
        bool follows;
        int row;
        int pageShown;
    } cases[] = {{false, 0, 0}, {true, 1, 8}};
    for (const Case &each : cases) {
        follow->setChecked(each.follows);
        const QModelIndex index = list->model()->index(each.row, 0);
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        endTurn();
        // The inspector is told in both cases; the button decides only about the page.
        EXPECT_EQ(inspected.last().first().value<std::shared_ptr<PDFOutline>>(), root->childAtIndex(each.row));
        EXPECT_EQ(master.indexForPage(window->pdfView()->currentPage().get()), each.pageShown) << each.follows;
    }
}

// A window on twelve pages whose outline One, Two, Three and Four leads to
// pages 3, 5, 7 and 9, its list focused in its active window.
class OutlinesListWindowKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = run.open(PDFFixtures::textPDF(12));
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->areListsFilled(); }, 30000));
        document = window->document();
        OVPDFDocument &master = document->masterPDFDocument();
        root = item({}, {item("One"), item("Two"), item("Three"), item("Four")});
        // Rows 0 to 3 lead to the indexes 2, 4, 6 and 8.
        for (int row = 0; row < 4; ++row)
            root->childAtIndex(row)->setDestination(
                std::make_shared<PDFDestination>(master.pageAtIndex(2 + 2 * row), QPointF(0, 842)));
        master.setOutlineRoot(root);
        emit document->documentSignals().outlineChanged();
        list = qobject_cast<OVOutlinesOutlineView *>(window->outlinesOutlineView());
        ASSERT_TRUE(list);
        // The file came without an outline, so its pane opened closed.
        window->revealOutlines();
        window->activateWindow();
        // Keys and focus go to the active window, so focus is set only once this window has become
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        list->setFocus();
        endTurn();
    }
    // Clicks on the viewport, since visualRect answers in its coordinates. A row scrolled out of
    // view would be missed without notice, hence the check. A failed ASSERT leaves this helper
    // only, and the test goes on after it.
    void click(int row, Qt::KeyboardModifiers keys = {})
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        ASSERT_TRUE(list->viewport()->rect().contains(rect.center())) << "row " << row << " is not shown";
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, rect.center());
        endTurn();
    }
    QStringList selected() const { return labelsOf(list->selectedItems()); }

    EditingRun run;
    DocumentWindow *window = nullptr;
    PDFOrvelDocument *document = nullptr;
    std::shared_ptr<PDFOutline> root;
    OVOutlinesOutlineView *list = nullptr;
};

// The page view going to the item chosen last leaves the other rows
// chosen; Delete then removes those items as one step, and no page.
TEST_F(OutlinesListWindowKeys, rowsChosenTogetherStayChosenAndDeleteRemovesTheirItemsOnly)
{
    // Four is clicked and Shift with Up adds Three above it. The selection is listed in the order
    // of rows, not of choosing.
    click(3);
    QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    endTurn();
    EXPECT_EQ(selected(), QStringList({"Three", "Four"}));
    click(0);
    click(1, Qt::ShiftModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(selected(), QStringList({"One", "Two", "Four"}));
    // Four was chosen last, and its page is index 8. Going there must not reduce the selection to
    // the item that fits the page.
    EXPECT_EQ(window->pdfView()->currentPage(), document->masterPDFDocument().pageAtIndex(8));

    QTest::keyClick(list, Qt::Key_Delete);
    endTurn();
    // The window has pages that can be deleted too, so the count proves that Delete stayed with
    // the outline.
    EXPECT_EQ(document->masterPDFDocument().pageCount(), 12);
    EXPECT_EQ(labels(root), QStringList({"Three"}));
    // One undo must bring back the three items together, each in its old place.
    document->undoManager().undo();
    EXPECT_EQ(labels(root), QStringList({"One", "Two", "Three", "Four"}));
    EXPECT_EQ(document->masterPDFDocument().pageCount(), 12);

    // Edit › Delete, chosen while the list has focus, does the same.
    click(1);
    // Brings the menu items up to date with the focus and selection, as triggering a disabled
    // action does nothing.
    window->menus()->validate();
    command(window, MenuAction::deleteSelected)->trigger();
    endTurn();
    EXPECT_EQ(labels(root), QStringList({"One", "Three", "Four"}));
    EXPECT_EQ(document->masterPDFDocument().pageCount(), 12);
}

// Indenting as first child has a menu item and a key that desktops leave
// to the application; Alt-Tab still does it where it arrives.
TEST_F(OutlinesListWindowKeys, indentingAsFirstChildHasAMenuItemAndKeysTheDesktopLetsThrough)
{
    QAction *indent = command(window, MenuAction::indentOutlinesAsFirstChildren);
    ASSERT_TRUE(indent);
    EXPECT_EQ(indent->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // Two needs a child already, or becoming the first child would look the same as becoming the
    // last.
    root->childAtIndex(1)->insertChildAtIndex(item("Two a"), 0);
    emit document->documentSignals().outlineChanged();
    endTurn();

    // Row 2 is Three. It goes under Two, the item just above it on its level, and ahead of "Two
    // a".
    click(2);
    indent->trigger();
    endTurn();
    EXPECT_EQ(labels(root), QStringList({"One", "Two", ".Three", ".Two a", "Four"}));
    // With Three gone from the top level, three rows are left and the last one is Four.
    click(list->model()->rowCount() - 1);
    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
    endTurn();
    EXPECT_EQ(labels(root), QStringList({"One", "Two", ".Four", ".Three", ".Two a"}));
    // Puts Four back at the top level as row 2, so the other key can be tried from the same start.
    document->undoManager().undo();
    click(2);
    QTest::keyClick(list, Qt::Key_Tab, Qt::AltModifier);
    endTurn();
    EXPECT_EQ(labels(root), QStringList({"One", "Two", ".Four", ".Three", ".Two a"}));
}

TEST_F(OutlinesListWindowKeys, theFindPanelBelongsToTheWindowItWorksOnAndStaysAboveIt)
{
    OutlineFindReplacePanel::showShared();
    OutlineFindReplacePanel &panel = OutlineFindReplacePanel::shared();
    // The native window exists only once the panel has been shown, and its parent can be read only
    // from there.
    ASSERT_TRUE(panel.windowHandle());
    EXPECT_EQ(panel.windowHandle()->transientParent(), window->windowHandle());
    // The panel is shared, so it is hidden here and not left standing for the tests that follow.
    panel.hide();
}
