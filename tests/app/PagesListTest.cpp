/*
 * Tests the pages list in real document windows: dragging rows between and within documents,
 * dropping files, editing cells, sorting, pasting and the checks on commands. Drops are made by
 * handing the model the same MIME data a drag would carry; rows from another document are then
 * copied by a PageRowsImport that works on after the drop has returned, so tests wait for its
 * finished signal before reading the result. Labels made of a prefix and a number tell which page
 * ended up where. Where the view or the list has to follow a change, endTurn comes before the
 * check.
 */
#include "EditingRun.h"

#include "app/MenuAction.h"
#include "app/OVPagesListTableView.h"
#include "app/PageRowsImport.h"
#include "app/PagesDragMimeData.h"
#include "app/PagesListModel.h"
#include "app/PromisedPagesFile.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVPagesCollection.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// A window whose pages are labelled "A1", "A2", … after prefix.
DocumentWindow *openLabelled(EditingRun &run, int pageCount, const QString &prefix)
{
    // Null when the window could not be opened; the fixtures assert on it in SetUp.
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(pageCount, QSizeF(200, 300)), prefix + ".pdf");
    if (!window)
        return nullptr;
    for (int index = 0; index < pageCount; ++index) {
        // Label and source name are set on the page itself and not by a command, so the undo stack
        // stays empty for the tests.
        const auto page = window->documentPages().masterPDFDocument().orvelPageAtIndex(index);
        page->setLabel(prefix + QString::number(index + 1));
        page->setSourceName(prefix);
    }
    return window;
}

QStringList labels(DocumentWindow *window)
{
    QStringList list;
    const OVPDFDocument &master = window->documentPages().masterPDFDocument();
    for (int index = 0; index < master.pageCount(); ++index)
        list.append(master.orvelPageAtIndex(index)->label());
    return list;
}

PagesListModel *pagesModel(DocumentWindow *window)
{
    return qobject_cast<PagesListModel *>(window->pagesTableView()->model());
}

// Column 0 stands for the whole row. The caller owns the data, and may keep it longer than the
// window it came from.
std::unique_ptr<QMimeData> dragOf(DocumentWindow *window, const QList<int> &rows)
{
    QModelIndexList indexes;
    for (const int row : rows)
        indexes.append(pagesModel(window)->index(row, 0));
    return std::unique_ptr<QMimeData>(pagesModel(window)->mimeData(indexes));
}

// For example, range(3, 5) is 3, 4, 5, 6, 7; a count of 0 gives an empty list.
QList<int> range(int first, int count)
{
    QList<int> rows;
    for (int row = first; row < first + count; ++row)
        rows.append(row);
    return rows;
}

// Two open documents, a source with pages A1 to A14 and a target with B1 to B3, and a helper that
// drops rows of the first into the second.
class PagesListDrops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = openLabelled(run, 14, "A");
        target = openLabelled(run, 3, "B");
        ASSERT_TRUE(source && target);
        // Only the target is switched: its undo steps are checked right after an import, without
        // waiting for the event loop to close a group.
        target->documentUndo().undoManager().setGroupsByEvent(false);
    }
    // Drops rows of the source before row of the target; the import that
    // runs it, null when none started.
    PageRowsImport *drop(const QList<int> &rows, int row)
    {
        // The data is gone when this method returns, as after a real drag, so the import must have
        // taken what it needs by then.
        auto data = dragOf(source, rows);
        EXPECT_TRUE(pagesModel(target)->dropMimeData(data.get(), Qt::CopyAction, row, 0, {}));
        const auto imports = target->findChildren<PageRowsImport *>();
        // Children are listed in the order they were added, so the last is the import just started
        // even if an earlier one is still there.
        return imports.isEmpty() ? nullptr : imports.last();
    }

    EditingRun run;
    // Tests that close the source delete it and set this to null.
    DocumentWindow *source = nullptr;
    DocumentWindow *target = nullptr;
};

TEST_F(PagesListDrops, RowsOfAnotherDocumentArriveAsCopiesWithProgress)
{
    // Twelve rows bring up a progress dialog and ten do not, so the limit lies in between.
    const struct
    {
        int rows;
        bool showsProgress;
    } cases[] = {{12, true}, {10, false}};
    for (const auto &drop : cases) {
        // The loop variable hides the method drop, hence this->.
        PageRowsImport *import = this->drop(range(1, drop.rows), 1);
        ASSERT_TRUE(import);
        EXPECT_EQ(import->progressDialog() != nullptr, drop.showsProgress) << drop.rows;
        // Connected only after the drop has returned, yet the first report is expected below: no
        // page may be copied inside the drop itself.
        QSignalSpy progressed(import, &PageRowsImport::progressed);
        QSignalSpy finished(import, &PageRowsImport::finished);
        ASSERT_TRUE(finished.wait(30000));
        QList<int> done;
        for (const auto &report : progressed)
            done.append(report.at(0).toInt());
        // One report for each page, counting up from 1 without gaps.
        EXPECT_EQ(done, range(1, drop.rows));

        // With 12 rows: B1, then A2 to A13, then B2 and B3.
        QStringList expected = {"B1"};
        for (int row = 1; row <= drop.rows; ++row)
            expected.append("A" + QString::number(row + 1));
        expected += QStringList{"B2", "B3"};
        EXPECT_EQ(labels(target), expected);
        // The copies, and nothing else, are selected. They start at index 1, where they were
        // dropped.
        EXPECT_EQ(target->documentPages().selectedPageIndexes(), range(1, drop.rows));
        EXPECT_EQ(source->documentPages().masterPDFDocument().pageCount(), 14) << "the source keeps its pages";
        const auto copy = target->documentPages().masterPDFDocument().pageAtIndex(1);
        // Both are the page labelled A2, but must be two objects, or a change in one document
        // would show in the other.
        EXPECT_NE(copy, source->documentPages().masterPDFDocument().pageAtIndex(1));
        UndoManager &undo = target->documentUndo().undoManager();
        EXPECT_EQ(undo.undoActionName(), "Dragged rows drop");
        // A single undo takes out the whole drop, which also gives the next case the three pages
        // it starts from.
        undo.undo();
        EXPECT_EQ(labels(target), QStringList({"B1", "B2", "B3"}));
    }
}

// Copying a long document's pages takes seconds: the drop answers with its
// progress before copying any, and copies each page as it is in its turn.
TEST_F(PagesListDrops, TheDropShowsItsProgressBeforeCopyingAnyPage)
{
    // Row 3 is the end of the target, after its last page.
    PageRowsImport *import = drop(range(0, 12), 3);
    ASSERT_TRUE(import);
    EXPECT_TRUE(import->progressDialog()->isVisible());
    EXPECT_EQ(labels(target), QStringList({"B1", "B2", "B3"}));
    // The last row is chosen because its turn comes last; had the drop copied the pages at once,
    // the old label would arrive.
    source->documentPages().masterPDFDocument().orvelPageAtIndex(11)->setLabel("A12 renamed after the drop");
    QSignalSpy finished(import, &PageRowsImport::finished);
    ASSERT_TRUE(finished.wait(30000));
    // Index 14: three B pages and eleven copies come before it.
    EXPECT_EQ(labels(target).at(3 + 11), "A12 renamed after the drop");
}

TEST_F(PagesListDrops, CancelKeepsThePagesInsertedAsOneStep)
{
    PageRowsImport *import = drop(range(0, 12), 3);
    ASSERT_TRUE(import);
    // Clicks Cancel from within the report of the fifth page, so the import has to stop before the
    // sixth.
    QObject::connect(import, &PageRowsImport::progressed, import, [import](int done) {
        if (done == 5)
            import->progressDialog()->findChild<QPushButton *>()->click();
    });
    QSignalSpy finished(import, &PageRowsImport::finished);
    ASSERT_TRUE(finished.wait(30000));
    // The five pages already copied stay and are selected, and the one undo below removes them
    // together.
    EXPECT_EQ(labels(target), QStringList({"B1", "B2", "B3", "A1", "A2", "A3", "A4", "A5"}));
    EXPECT_EQ(target->documentPages().selectedPageIndexes(), range(3, 5));
    target->documentUndo().undoManager().undo();
    EXPECT_EQ(labels(target), QStringList({"B1", "B2", "B3"}));
}

TEST_F(PagesListDrops, SourceClosedDuringTheDropLeavesTheCopiesWhole)
{
    PageRowsImport *import = drop(range(0, 12), 0);
    ASSERT_TRUE(import);
    QSignalSpy finished(import, &PageRowsImport::finished);
    // Closes the source after two of twelve pages. The remaining ten still have to arrive, so the
    // import cannot depend on the window. The pointer is cleared so that the window is not deleted
    // twice.
    QObject::connect(import, &PageRowsImport::progressed, this->target, [this](int done) {
        if (done == 2 && source) {
            delete source;
            source = nullptr;
        }
    });
    ASSERT_TRUE(finished.wait(30000));
    // The twelve copies stand before the three pages of the target, so A12 is at index 11.
    EXPECT_EQ(target->documentPages().masterPDFDocument().pageCount(), 15);
    EXPECT_EQ(labels(target).at(11), "A12");
}

TEST_F(PagesListDrops, RowsOfADocumentNoLongerOpenAreRefused)
{
    // Taken while the source is open and dropped after it has closed, as when a window closes in
    // the middle of a drag.
    auto data = dragOf(source, {0});
    delete source;
    source = nullptr;
    EXPECT_FALSE(pagesModel(target)->dropMimeData(data.get(), Qt::CopyAction, 0, 0, {}));
    EXPECT_EQ(target->documentPages().masterPDFDocument().pageCount(), 3);
}

TEST_F(PagesListDrops, RowsMovedInsideTheListAreOneStepAndShowTheirFirstPage)
{
    auto data = dragOf(source, {1, 4});
    // Row 7 is counted before the rows are taken out. Rows 1 and 4 both lie above it, so they land
    // at 7 - 2 = 5 and at 6, just before A8.
    EXPECT_TRUE(pagesModel(source)->dropMimeData(data.get(), Qt::MoveAction, 7, 0, {}));
    EXPECT_EQ(labels(source).mid(0, 8), QStringList({"A1", "A3", "A4", "A6", "A7", "A2", "A5", "A8"}));
    EXPECT_EQ(source->documentPages().selectedPageIndexes(), QList<int>({5, 6}));
    // Gives the window a turn to follow the new selection before its view is read.
    endTurn();
    EXPECT_EQ(source->pdfView()->currentPage(), source->documentPages().masterPDFDocument().pageAtIndex(5));
    EXPECT_EQ(source->pagesTableView()->model()->index(5, 1).data().toString(), "A2");
}

// Rows chosen in the list stay as the user left the view; pages a command
// chose show in it, wherever it was.
TEST_F(PagesListDrops, PagesMergedOrDroppedShowInTheView)
{
    // Selects through the list's own selection model, as a user's click does, and not through the
    // document.
    QItemSelectionModel *rows = source->pagesTableView()->selectionModel();
    rows->select(QItemSelection(pagesModel(source)->index(1, 0), pagesModel(source)->index(2, 0)),
                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Moves the view to the last page, far from the selected rows, so finding it at the merged
    // page afterwards is the work of the command.
    source->pdfView()->goToPage(source->documentPages().masterPDFDocument().pageAtIndex(13));
    command(source, MenuAction::mergeSelectedPagesVertically)->trigger();
    endTurn();
    // Two of fourteen pages became one, which stands where the first of them was, at index 1.
    EXPECT_EQ(source->documentPages().masterPDFDocument().pageCount(), 13);
    EXPECT_EQ(source->pdfView()->currentPage(), source->documentPages().masterPDFDocument().pageAtIndex(1));

    // Dropped after the last page of the target, so the first copy is at index 3.
    PageRowsImport *import = drop({4, 5}, 3);
    ASSERT_TRUE(import);
    QSignalSpy finished(import, &PageRowsImport::finished);
    ASSERT_TRUE(finished.wait(30000));
    endTurn();
    EXPECT_EQ(target->pdfView()->currentPage(), target->documentPages().masterPDFDocument().pageAtIndex(3));
}

TEST_F(PagesListDrops, DroppedFilesReachTheImportNewestFirstAndOtherDataIsRefused)
{
    QStringList imported;
    int importedAt = -1;
    // Replaces the window's own import with one that only notes what it is given; no file has to
    // exist for this test.
    pagesModel(target)->setFilesDrop([&](const QStringList &files, int row) {
        imported = files;
        importedAt = row;
        return true;
    });
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(run.dir.filePath("x.pdf")), QUrl::fromLocalFile(run.dir.filePath("y.pdf"))});
    // Qt passes row -1 when the drop is on no particular row. It is taken as the end of the list,
    // row 3 here, and the files come in reverse order.
    EXPECT_TRUE(pagesModel(target)->dropMimeData(&files, Qt::CopyAction, -1, 0, {}));
    EXPECT_EQ(imported, QStringList({run.dir.filePath("y.pdf"), run.dir.filePath("x.pdf")}));
    EXPECT_EQ(importedAt, 3);

    // Neither an address on the web nor a file name as plain text is a local file, so the drop
    // answers false for both.
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/a.pdf")});
    QMimeData text;
    text.setText("a.pdf");
    for (const QMimeData *refused : {&remote, &text})
        EXPECT_FALSE(pagesModel(target)->dropMimeData(refused, Qt::CopyAction, 0, 0, {}));
}

TEST_F(PagesListDrops, DroppedFileIsImportedAtTheDropRow)
{
    // Uses the import the window set up itself, unlike the test before, so the file has to be
    // real.
    const QString file = writeTestFile(run.dir, "dropped.pdf", PDFFixtures::textPDF(2, QSizeF(100, 100)));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    EXPECT_TRUE(pagesModel(target)->dropMimeData(&files, Qt::CopyAction, 1, 0, {}));
    // The drop returns before the pages are in; the count reaches 3 + 2 = 5 later.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return target->documentPages().masterPDFDocument().pageCount() == 5; }, 30000));
    // The two new pages lie between these, which moves B2 from index 1 to 3.
    EXPECT_EQ(labels(target).at(0), "B1");
    EXPECT_EQ(labels(target).at(3), "B2");
}

TEST_F(PagesListDrops, DragToAFileManagerWritesTheNamedPDFOnce)
{
    // Rows count from zero and the names from one: rows 2 to 4 give "3…5", and a single row gives
    // one number without a range.
    const struct
    {
        QList<int> rows;
        QString name;
        int pages;
    } cases[] = {{{2, 3, 4}, "A 3…5.pdf", 3}, {{0}, "A 1.pdf", 1}};
    for (const auto &drag : cases) {
        auto data = dragOf(source, drag.rows);
        // The file has to be complete as soon as the URLs are handed out, since whoever receives
        // the drop may read it at once.
        const QList<QUrl> urls = data->urls();
        ASSERT_EQ(urls.size(), 1);
        const QString path = urls.first().toLocalFile();
        EXPECT_EQ(QFileInfo(path).fileName(), drag.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        OVPDFDocument written;
        ASSERT_TRUE(written.loadData(file.readAll()));
        EXPECT_EQ(written.pageCount(), drag.pages);
        // Taking the file away makes a second writing visible: the next question must give the
        // same URLs and leave the path empty.
        QFile::remove(path);
        EXPECT_EQ(data->urls(), urls) << "asked again, the file is not written again";
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Writing the pages of a long drag holds the window: a drag passing over a
// page view, which takes files, is not asked for them.
TEST_F(PagesListDrops, RowsDraggedOverAPageViewAreNeverWrittenAsAFile)
{
    // All fourteen rows, which as a file would be named "A 1…14.pdf"; that name is searched for
    // below.
    auto data = dragOf(source, range(0, 14));
    for (DocumentWindow *window : {source, target}) {
        QWidget *view = window->pdfView()->viewport();
        // Sent by hand to the viewport, first in the window the rows come from and then in the
        // other, since a page view might treat its own rows differently.
        QDragEnterEvent enter(view->rect().center(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
    // Searches from the folder above, with everything below it, so a file written into any drag's
    // folder there would be found.
    const QString folders = QFileInfo(PromisedPagesFile::dragFolder()).path();
    EXPECT_FALSE(QDirIterator(folders, {"A 1…14.pdf"}, QDir::Files, QDirIterator::Subdirectories).hasNext());
}

// The application quits without running destructors.
TEST_F(PagesListDrops, TheFolderOfDraggedFilesGoesWhenTheApplicationQuits)
{
    // Stays alive to the end of the test, so a folder that is gone can only have been removed by
    // the signal and not with the data.
    auto data = dragOf(source, {0});
    const QString path = data->urls().value(0).toLocalFile();
    ASSERT_TRUE(QFile::exists(path));
    // Two levels up from the file: the folder it is in, then the one that holds it.
    const QString folder = QFileInfo(QFileInfo(path).path()).path();
    // The signal cannot be emitted from outside QCoreApplication, so it is invoked by name. The
    // application does not really quit, and later tests can still run.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// One window with pages P1 to P4, its list, and a way to find the cell editor that is open at the
// moment.
class PagesListTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = openLabelled(run, 4, "P");
        ASSERT_TRUE(window);
        table = window->pagesList();
        window->documentUndo().undoManager().setGroupsByEvent(false);
    }
    // The cell editor open, null when none is: a closed one hides at once.
    QLineEdit *editor() const
    {
        for (QLineEdit *editor : table->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    EditingRun run;
    DocumentWindow *window = nullptr;
    OVPagesListTableView *table = nullptr;
};

TEST_F(PagesListTable, EditorMovesWithReturnAndTab)
{
    // Tab walks through columns 1 and 2 and wraps to the next row, so (1, 2) leads to (2, 1);
    // Return keeps the column. At the ends the editor stays in its cell, except that Return in the
    // last row closes it.
    const struct
    {
        const char *name;
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toRow, toColumn; // -1: no editing
    } cases[] = {
        {"tab to the source", 0, 1, Qt::Key_Tab, Qt::NoModifier, 0, 2},
        {"tab to the next row", 1, 2, Qt::Key_Tab, Qt::NoModifier, 2, 1},
        {"tab at the last cell", 3, 2, Qt::Key_Tab, Qt::NoModifier, 3, 2},
        {"back tab to the row above", 2, 1, Qt::Key_Backtab, Qt::ShiftModifier, 1, 2},
        {"back tab to the label", 2, 2, Qt::Key_Backtab, Qt::ShiftModifier, 2, 1},
        {"back tab at the first cell", 0, 1, Qt::Key_Backtab, Qt::ShiftModifier, 0, 1},
        {"return goes down", 1, 1, Qt::Key_Return, Qt::NoModifier, 2, 1},
        {"return at the last row", 3, 2, Qt::Key_Return, Qt::NoModifier, -1, -1},
        {"shift return goes up", 2, 2, Qt::Key_Return, Qt::ShiftModifier, 1, 2},
        {"shift return at the top", 0, 1, Qt::Key_Return, Qt::ShiftModifier, 0, 1},
    };
    // The cases run on one document, one after another, so later ones may meet cells that earlier
    // ones have changed.
    for (const auto &move : cases) {
        const QModelIndex cell = table->model()->index(move.row, move.column);
        table->setCurrentIndex(cell);
        table->edit(cell);
        ASSERT_TRUE(editor()) << move.name;
        editor()->setText(QStringLiteral("edited"));
        // Looked up again after each key, because the editor open afterwards may be another widget
        // than the one that took the key.
        QTest::keyClick(editor(), move.key, move.modifiers);
        EXPECT_EQ(cell.data().toString(), "edited") << move.name;
        const bool editing = editor() != nullptr;
        EXPECT_EQ(editing, move.toRow >= 0) << move.name;
        if (editing) {
            EXPECT_EQ(table->currentIndex(), table->model()->index(move.toRow, move.toColumn)) << move.name;
            // The text comes fully selected, so typing replaces it.
            EXPECT_EQ(editor()->selectedText(), editor()->text()) << move.name;
            // Closes the editor without a change, so the next case starts with none open.
            QTest::keyClick(editor(), Qt::Key_Escape);
        }
    }
    const OVPDFDocument &master = window->documentPages().masterPDFDocument();
    EXPECT_EQ(master.orvelPageAtIndex(3)->sourceName(), "edited");
    // The last cell changed: the label of row 1.
    UndoManager &undo = window->documentUndo().undoManager();
    EXPECT_EQ(undo.undoActionName(), "Change Label");
    // The cases after "return goes down" write "edited" into cells that already hold it and add no
    // step, so one undo gets back to this label.
    undo.undo();
    EXPECT_EQ(master.orvelPageAtIndex(1)->label(), "P2") << "each cell is a step of its own";
    // Set by the second case in a step of its own, so it survives the undo.
    EXPECT_EQ(master.orvelPageAtIndex(1)->sourceName(), "edited");
}

TEST_F(PagesListTable, EditorMovedOnStaysOpenWhenTheWindowFollowsTheChange)
{
    // Reverses the setting from SetUp, so that the change is grouped with the turn of the event
    // loop that endTurn runs below.
    window->documentUndo().undoManager().setGroupsByEvent(true);
    const QModelIndex label = table->model()->index(2, PagesListModel::Label);
    table->setCurrentIndex(label);
    table->edit(label);
    ASSERT_TRUE(editor());
    editor()->setText(QStringLiteral("three"));
    // Commits the label and opens the editor of the source name in the same row, before the window
    // has reacted to the change.
    QTest::keyClick(editor(), Qt::Key_Tab);
    endTurn();
    ASSERT_TRUE(editor()) << "the list read again closed the editor";
    EXPECT_EQ(table->currentIndex(), table->model()->index(2, PagesListModel::SourceName));
    EXPECT_EQ(label.data().toString(), "three");
    // What is typed replaces the text the editor came with.
    QTest::keyClicks(editor(), QStringLiteral("Y"));
    // Only the typed letter is left, which shows that the selection also survived the turn.
    EXPECT_EQ(editor()->text(), "Y");
}

// The pane at its default width shows every column whole.
TEST_F(PagesListTable, ColumnsAreAsWideAsWhatTheyShow)
{
    table->resize(186, 300);
    endTurn();
    const QHeaderView *header = table->horizontalHeader();
    EXPECT_LE(header->sectionSize(PagesListModel::Number), 40);
    EXPECT_GE(header->sectionSize(PagesListModel::Label),
              table->fontMetrics().horizontalAdvance(QStringLiteral("P4")));
    // The source name starts far enough to the left to show at least 20 pixels of itself.
    EXPECT_LE(header->sectionPosition(PagesListModel::SourceName) + 20, table->viewport()->width());
    // A maximum of 0 means there is nothing to scroll to sideways.
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
}

TEST_F(PagesListTable, HeaderSortsByEveryColumnButTheNumber)
{
    // Out of order in both directions, so neither sort can pass by leaving the pages alone. The
    // labels are set on the pages directly and leave no undo step.
    const QList<QString> shuffled = {"c", "a", "d", "b"};
    for (int index = 0; index < 4; ++index)
        window->documentPages().masterPDFDocument().orvelPageAtIndex(index)->setLabel(shuffled.at(index));
    QHeaderView *header = table->horizontalHeader();
    auto click = [header](int column) {
        // Aims at the middle of the column's header; the section position is already in viewport
        // coordinates, which the click needs.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    // A click on the number column must neither move a page nor leave a step to undo.
    click(PagesListModel::Number);
    EXPECT_EQ(labels(window), shuffled);
    EXPECT_FALSE(window->documentUndo().undoManager().canUndo());
    click(PagesListModel::Label);
    EXPECT_EQ(labels(window), QStringList({"a", "b", "c", "d"}));
    // A second click on the same column turns the order round.
    click(PagesListModel::Label);
    EXPECT_EQ(labels(window), QStringList({"d", "c", "b", "a"}));
    // Each sort is a step of its own, so two undos bring back the order before the first click.
    window->documentUndo().undoManager().undo();
    window->documentUndo().undoManager().undo();
    EXPECT_EQ(labels(window), shuffled);
}

TEST_F(PagesListTable, AnImageOnTheClipboardPastesAsAPage)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    // The selection decides the place: with index 1 selected, the new page is expected at index 1.
    window->documentPages().setSelectedPageIndexes({1});
    // Lets the list take up the selection before the command is performed on it.
    endTurn();
    ASSERT_TRUE(OVPagesListTableView::clipboardPasteable());
    table->perform(OVPagesListTableView::Command::Paste);
    ASSERT_EQ(window->documentPages().masterPDFDocument().pageCount(), 5);
    EXPECT_EQ(window->documentPages().masterPDFDocument().orvelPageAtIndex(1)->sourceName(), "Pasted Image");
    EXPECT_EQ(window->documentUndo().undoManager().undoActionName(), "Paste image as page");
}

TEST_F(PagesListTable, CommandsTakingPagesOutOfAProtectedDocumentAreRefused)
{
    using Command = OVPagesListTableView::Command;
    // First an unprotected document with the same selection, where the commands are allowed; the
    // refusals further down then come from the protection and not from a missing selection.
    window->documentPages().setSelectedPageIndexes({1});
    endTurn();
    for (const Command command : {Command::Cut, Command::Copy, Command::Delete, Command::Duplicate}) {
        EXPECT_TRUE(table->validatesMenuCommand(command));
        EXPECT_TRUE(table->validatesToolbarCommand(command));
    }
    const QString locked = writeTestFile(run.dir, "locked-source.pdf", PDFFixtures::textPDF(3));
    QProcess qpdf;
    // The option --extract=n denies copying from the file. The test needs the qpdf program and
    // fails, rather than skips, where it cannot be run.
    qpdf.start("qpdf", {"--encrypt", "", "owner", "256", "--extract=n", "--", locked, run.dir.filePath("locked.pdf")});
    ASSERT_TRUE(qpdf.waitForFinished(30000) && qpdf.exitCode() == 0);
    DocumentHandle *handle = run.controller.openDocumentWithContentsOfURL(run.dir.filePath("locked.pdf"));
    ASSERT_TRUE(handle && waitForLists(handle->window()));
    // Makes sure the restriction has reached the document, without which the checks below would
    // say nothing about protection.
    ASSERT_FALSE(handle->window()->documentPages().masterPDFDocument().allowsCopying());
    handle->window()->documentPages().setSelectedPageIndexes({1});
    endTurn();
    OVPagesListTableView *lockedTable = handle->window()->pagesList();
    for (const Command command : {Command::Cut, Command::Copy, Command::Delete, Command::Duplicate})
        EXPECT_FALSE(lockedTable->validatesMenuCommand(command));
    for (const Command command : {Command::Cut, Command::Copy, Command::Delete})
        EXPECT_FALSE(lockedTable->validatesToolbarCommand(command));
    // Menu and toolbar differ here: the menu refuses Duplicate along with the other three, while
    // the toolbar still allows it.
    EXPECT_TRUE(lockedTable->validatesToolbarCommand(Command::Duplicate));
}

} // namespace
