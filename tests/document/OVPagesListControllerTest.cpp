/*
 * Drives the page list's controller through moving, inserting, adding, pasting, duplicating,
 * deleting and cutting, and checks the page order, the selection and the undo steps that result.
 * The fixture loads a PDF and labels its pages, and the tests read the order back as a list of
 * labels. Rows handed to the controller count from 0 while labels count from 1, so row 3 is at
 * first the page labelled "4". load has to come first in a test, as it fills the document and sets
 * how undo steps are grouped.
 */
#include "DocumentTestFixtures.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include "document/DocumentImposition.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentSignals.h"
#include "document/OVPagesCollection.h"
#include "document/OVPagesListController.h"
#include "document/PasteboardCache.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A document of pages labelled "1", "2", … in their first order, so that a
// page and its copies read the same.
class PagesListDocument : public ::testing::Test
{
protected:
    // ASSERT_TRUE returns from the function it stands in, so this one has to return void.
    void load(int pageCount)
    {
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(pageCount, QSizeF(200, 300))));
        for (int index = 0; index < pageCount; ++index)
            page(index)->setLabel(QString::number(index + 1));
        // A test body makes several calls without going back to the event loop. With grouping by
        // event off, the controller's own grouping settles what one undo takes back.
        held.undo().undoManager().setGroupsByEvent(false);
    }
    std::shared_ptr<OVPDFPage> page(int index) { return held.pages().masterPDFDocument().orvelPageAtIndex(index); }
    QStringList labels()
    {
        QStringList list;
        for (int index = 0; index < held.pages().pages().countOfPages(); ++index)
            list.append(page(index)->label());
        return list;
    }
    // The addresses serve as identities: a copy carries the label of its original, so labels
    // cannot tell the two apart.
    QList<PDFPage *> pagePointers()
    {
        QList<PDFPage *> list;
        for (const auto &each : held.pages().pages().pages())
            list.append(each.get());
        return list;
    }
    UndoManager &undo() { return held.undo().undoManager(); }

    // held is built from the defaults and the imposer's address, and the controller from held, so
    // they are declared in that order and destroyed in reverse.
    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    OVPagesListController controller{held.pages(), held.undo(), held.imposition()};
};

QStringList numbers(std::initializer_list<int> list)
{
    QStringList text;
    for (const int number : list)
        text.append(QString::number(number));
    return text;
}

// rows and row are positions before the move, firstMoved is where the moved block starts after it.
// order holds labels, which are one higher than the rows they started in.
struct MoveCase
{
    const char *name;
    QList<int> rows;
    int row;
    QStringList order;
    int firstMoved;
    QString step;
};

class PagesListMoves : public PagesListDocument, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(PagesListMoves, MovesTogetherKeepingOrderAndUndoesInOneStep)
{
    const MoveCase &move = GetParam();
    load(10);
    const QStringList before = labels();
    // Made after load, so signals sent while loading are not counted.
    QSignalSpy refreshes(&held.notices().documentSignals(), &DocumentSignals::pageListChanged);

    EXPECT_EQ(controller.movePagesToRow(move.rows, move.row), move.firstMoved);
    EXPECT_EQ(labels(), move.order);
    // The moved pages end up side by side, so two rows landing at 5 are expected as the selection
    // 5, 6.
    QList<int> selected;
    for (int row = move.firstMoved; row < move.firstMoved + move.rows.size(); ++row)
        selected.append(row);
    EXPECT_EQ(held.pages().selectedPageIndexes(), selected);
    EXPECT_EQ(refreshes.count(), 1) << "the lists follow once per move, not per page";
    EXPECT_EQ(undo().undoActionName(), move.step);

    refreshes.clear();
    undo().undo();
    EXPECT_EQ(labels(), before);
    EXPECT_EQ(refreshes.count(), 1);
    undo().redo();
    EXPECT_EQ(labels(), move.order);
}

// row names the page to land before, counted before anything is taken out. Rows 1 and 4 lie above
// row 7, so their block starts at 7 - 2 = 5. With ten pages, 10 and 99 both mean the end: 10 - 1 =
// 9. If the anchor itself moves, the next page that stays replaces it: for rows 2, 3 and 5 dropped
// at 3 that is row 4, and the block starts at 2. Rows 8 and 9 dropped at 9 have no such page, so
// they go to the end.
INSTANTIATE_TEST_SUITE_P(
    Rows, PagesListMoves,
    ::testing::Values(
        MoveCase{"TwoAboveEighth", {1, 4}, 7, numbers({1, 3, 4, 6, 7, 2, 5, 8, 9, 10}), 5, "Move pages"},
        MoveCase{"OneToTheEnd", {2}, 10, numbers({1, 2, 4, 5, 6, 7, 8, 9, 10, 3}), 9, "Move page"},
        MoveCase{"PastTheEnd", {0}, 99, numbers({2, 3, 4, 5, 6, 7, 8, 9, 10, 1}), 9, "Move page"},
        MoveCase{"AnchorAmongMoved", {5, 2, 3}, 3, numbers({1, 2, 3, 4, 6, 5, 7, 8, 9, 10}), 2, "Move pages"},
        MoveCase{"LastMovedAnchorGivesEnd", {8, 9}, 9, numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 8, "Move pages"},
        MoveCase{"ToTheTop", {9, 6}, 0, numbers({7, 10, 1, 2, 3, 4, 5, 6, 8, 9}), 0, "Move pages"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PagesListDocument, MovesNothingForNoValidRow)
{
    // Rows -1 and 3 lie just outside the valid 0 to 2. With both left out there is nothing to
    // move, hence -1 and no undo step.
    load(3);
    EXPECT_EQ(controller.movePagesToRow({-1, 3}, 0), -1);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(PagesListDocument, InsertedPageTakesTheBoxesOfItsNeighbour)
{
    load(2);
    page(0)->setBoundsForBox(QRectF(0, 0, 500, 600), PDFDisplayBox::Media);
    page(0)->setBoundsForBox(QRectF(10, 10, 400, 500), PDFDisplayBox::Trim);
    page(1)->setBoundsForBox(QRectF(0, 0, 700, 800), PDFDisplayBox::Media);
    // Index 0 goes before the first page, 500 by 600. By the second case there are three pages, so
    // index 3 is the end and the last page, 700 by 800, is the neighbour.
    const struct
    {
        int index;
        QRectF media;
    } cases[] = {{0, QRectF(0, 0, 500, 600)}, {3, QRectF(0, 0, 700, 800)}};
    for (const auto &insert : cases) {
        auto blank = page(0)->copy();
        // A box of 1 by 1 fits neither case, so the size expected below has to come from
        // insertPage.
        blank->setBoundsForBox(QRectF(0, 0, 1, 1), PDFDisplayBox::Media);
        controller.insertPage(blank, insert.index);
        EXPECT_EQ(blank->boundsForBox(PDFDisplayBox::Media), insert.media) << insert.index;
        EXPECT_EQ(undo().undoActionName(), "Insert page");
    }
    EXPECT_EQ(held.pages().masterPDFDocument().indexForPage(page(0).get()), 0);
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Trim), QRectF(10, 10, 400, 500));
}

TEST_F(PagesListDocument, PageInsertedIntoAnEmptyDocumentIsOfTheSheetSize)
{
    load(1);
    // Copied before the removal, as afterwards no page is left to copy.
    const auto blank = std::static_pointer_cast<OVPDFPage>(page(0)->copy());
    undo().setGroupsByEvent(false);
    removePagesCascade(held.pages(), {0});
    controller.insertPage(blank, 0);
    // Without a neighbour the box comes from the imposition's sheet size, placed at the origin.
    EXPECT_EQ(blank->boundsForBox(PDFDisplayBox::Media), QRectF(QPointF(0, 0), held.imposition().sheetSize()));
    controller.addPage(page(0)->copy());
    EXPECT_EQ(held.pages().pages().countOfPages(), 2);
    EXPECT_EQ(undo().undoActionName(), "Add page");
}

TEST_F(PagesListDocument, PastesCopiesBeforeTheRowOrAtTheEnd)
{
    load(5);
    // Row -1 stands for the end: after five pages the copies land at 5 and 6. The second case
    // finds five pages again because the first one is undone.
    const struct
    {
        int row;
        QStringList order;
        QList<int> selected;
    } cases[] = {{0, numbers({2, 4, 1, 2, 3, 4, 5}), {0, 1}}, {-1, numbers({1, 2, 3, 4, 5, 2, 4}), {5, 6}}};
    for (const auto &paste : cases) {
        // Rows given as 3, 1 are still pasted in page order, "2" before "4".
        controller.copyPages({3, 1});
        const QList<PDFPage *> originals = pagePointers();
        EXPECT_EQ(controller.pastePages(paste.row), paste.selected.first());
        EXPECT_EQ(labels(), paste.order) << paste.row;
        EXPECT_EQ(held.pages().selectedPageIndexes(), paste.selected);
        for (const int row : paste.selected)
            EXPECT_FALSE(originals.contains(page(row).get())) << "a paste inserts copies";
        EXPECT_EQ(undo().undoActionName(), "Paste pages");
        QSignalSpy refreshes(&held.notices().documentSignals(), &DocumentSignals::pageListChanged);
        undo().undo();
        EXPECT_EQ(labels(), numbers({1, 2, 3, 4, 5}));
        EXPECT_EQ(refreshes.count(), 1) << "undo refreshes once, not per page";
    }
}

TEST_F(PagesListDocument, TwoPastesShareNoPage)
{
    load(2);
    controller.copyPages({0});
    controller.pastePages(0);
    controller.pastePages(0);
    EXPECT_EQ(labels(), numbers({1, 1, 1, 2}));
    // Rows 0 and 1 hold the two pastes of one copied page. Each paste has to make a page of its
    // own; inserting the one kept from the copy twice would fail here.
    EXPECT_NE(page(0), page(1));
    EXPECT_EQ(undo().undoActionName(), "Paste page");
}

TEST_F(PagesListDocument, ClipboardMarkerNotOfThisCopyPastesNothing)
{
    load(2);
    // A real copy comes first, so that pages are there to paste and the clipboard's marker is what
    // decides.
    controller.copyPages({0});
    const struct
    {
        const char *name;
        QByteArray markerData;
    } foreign[] = {{"another process", "some-other-token:1"}, {"no data", QByteArray()}};
    for (const auto &clipboard : foreign) {
        // The clipboard takes ownership of the data, so it is not deleted here.
        auto *data = new QMimeData;
        data->setData(PasteboardCache::pagesMarkerType(), clipboard.markerData);
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_FALSE(PasteboardCache::shared().holdsPages()) << clipboard.name;
        EXPECT_EQ(controller.pastePages(0), -1) << clipboard.name;
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("text copied since"));
    EXPECT_EQ(controller.pastePages(0), -1);
    EXPECT_EQ(labels(), numbers({1, 2}));
}

TEST_F(PagesListDocument, DuplicatesAfterTheSelection)
{
    load(10);
    // The copies follow the last selected row as one block: rows 3 to 5 come again as 6 to 8. Row
    // 9 is the last of ten, so its copy becomes row 10.
    const struct
    {
        QList<int> rows;
        QStringList order;
        QList<int> selected;
        QString step;
    } cases[] = {{{3, 4, 5}, numbers({1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8, 9, 10}), {6, 7, 8}, "Duplicate 3 pages"},
                 {{9}, numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}), {10}, "Duplicate page"}};
    for (const auto &duplicate : cases) {
        controller.duplicatePages(duplicate.rows);
        EXPECT_EQ(labels(), duplicate.order);
        EXPECT_EQ(held.pages().selectedPageIndexes(), duplicate.selected);
        EXPECT_EQ(undo().undoActionName(), duplicate.step);
        undo().undo();
        EXPECT_EQ(labels(), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

TEST_F(PagesListDocument, DeleteSelectsTheRowThatFollowed)
{
    load(5);
    // Rows 1 and 2 hold "2" and "3". Once they are gone, row 1 holds "4", the page that followed
    // them.
    controller.deletePages({2, 1});
    EXPECT_EQ(labels(), numbers({1, 4, 5}));
    EXPECT_EQ(held.pages().selectedPageIndexes(), QList<int>{1});
    EXPECT_EQ(undo().undoActionName(), "Remove pages");
    undo().undo();
    EXPECT_EQ(labels(), numbers({1, 2, 3, 4, 5}));

    // No row follows the last: the page that is last now is chosen.
    controller.deletePages({3, 4});
    EXPECT_EQ(labels(), numbers({1, 2, 3}));
    EXPECT_EQ(held.pages().selectedPageIndexes(), QList<int>{2});
}

TEST_F(PagesListDocument, CutIsOneStepAndKeepsTheClipboard)
{
    load(3);
    controller.cutPages({2});
    EXPECT_EQ(labels(), numbers({1, 2}));
    EXPECT_EQ(undo().undoActionName(), "Cut page");
    // One undo brings the page back but leaves the clipboard alone, so the paste after it still
    // gives "3".
    undo().undo();
    EXPECT_EQ(labels(), numbers({1, 2, 3}));
    EXPECT_EQ(controller.pastePages(0), 0);
    EXPECT_EQ(labels(), numbers({3, 1, 2, 3}));
}

} // namespace
