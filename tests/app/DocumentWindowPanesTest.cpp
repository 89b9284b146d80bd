/*
 * Tests how a document window keeps its panes in step with its document: the page list,
 * thumbnails, outlines, page view, sheet fields and status bar. Windows come from the run's
 * controller, or are built by hand where a test needs a fake imposer, an empty document or a look
 * at the window before it shows. Lists fill late and list changes are gathered until the turn
 * ends, so tests call waitForLists() or endTurn() before reading the result. Several tests save a
 * package and open it again to compare the state kept in it with the state left behind.
 */
#include "EditingRun.h"

#include "app/ApplicationImpositionTemplates.h"
#include "app/ApplicationMenuContext.h"
#include "app/DocumentSplitViewDelegate.h"
#include "app/OutlinesTreeModel.h"
#include "app/OVDocumentSaveController.h"
#include "document/DocumentTestFixtures.h"
#include "document/PDFOrvelDocument.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/OVSplitView.h"
#include "platform/ui/PDFPageRenderCache.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "storage/PDFOrvelDocumentInput.h"
#include "support/HeldJobPool.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTableView>
#include <QTreeView>
#include <QToolBar>

namespace {

// Builds an outline tree from the leaves up. Each child is inserted at the current number of
// children, which appends it, so the tree keeps the order of the list. A root is made with an
// empty label.
std::shared_ptr<PDFOutline> outlineItem(const QString &label, QList<std::shared_ptr<PDFOutline>> children = {})
{
    auto item = std::make_shared<PDFOutline>();
    item->setLabel(label);
    for (const auto &child : children)
        item->insertChildAtIndex(child, item->numberOfChildren());
    return item;
}

// A selection model promises no order for its rows, so they are sorted before tests compare them
// with a fixed list.
QList<int> selectedRows(const QTableView *table)
{
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// count pages of text, each turned a quarter.
QByteArray turnedPDF(int count)
{
    // The rotation is set on a parsed copy that is written out again, so a window opening the
    // bytes finds it in the file.
    auto turned = PDFDocument::makeWithData(PDFFixtures::textPDF(count));
    for (int index = 0; index < count; ++index)
        turned->pageAtIndex(index)->setRotation(90);
    return turned->dataRepresentation();
}

// Closes the window, lets the turn end and opens the package through the controller. The old
// window pointer must not be used afterwards. If opening fails, the test is marked failed and null
// is returned, so callers check the result before using it.
DocumentWindow *reopen(EditingRun &run, DocumentWindow *window, const QString &package)
{
    window->close();
    endTurn();
    DocumentHandle *reopened = run.controller.openDocumentWithContentsOfURL(package);
    EXPECT_TRUE(reopened);
    endTurn();
    return reopened ? reopened->window() : nullptr;
}

// A window shown over pages of text, whose imposer offers one template: two
// pages side by side.
DocumentWindow *twoUpWindow(EditingRun &run, FakeImposer &imposer, int pages, const QSizeF &pageSize = {595, 842})
{
    // The document gets a pointer to the imposer, which belongs to the calling test. The window is
    // not handed to the run's controller either, so callers delete it themselves, before the
    // imposer goes out of scope.
    imposer.templates = {grid(QStringLiteral("Two up"), 1, 2)};
    auto document = std::make_unique<PDFOrvelDocument>(run.defaults, &imposer);
    EXPECT_TRUE(document->masterPDFDocument().loadData(PDFFixtures::textPDF(pages, pageSize)));
    document->setPrompt(&run.prompt);
    auto *window = new DocumentWindow(std::move(document), QString());
    window->show();
    return window;
}

// Saves without a file dialog by replacing the path chooser with one that returns the given path.
// The result is true only if the save ends within 30 seconds and the signal's first argument
// reports success; a save that never ends counts as a failure.
bool save(DocumentWindow *window, const QString &package)
{
    window->saveController().setPathChooser([package](const QString &) { return package; });
    QSignalSpy ended(&window->saveController(), &OVDocumentSaveController::saveEnded);
    command(window, "saveDocumentAs")->trigger();
    return ended.wait(30000) && ended.last().at(0).toBool();
}

// Where the page view shows pages: the size of the part that shows them,
// the scale, how far it is scrolled, and both dividers around it.
struct ViewPlace {
    QSize shown;
    double scale = 0;
    QPoint scrolled;
    QList<int> mainLengths;
    QList<int> outlineLengths;
    // Compares every field exactly, the scale included, so even a tiny difference in layout makes
    // two places unequal.
    bool operator==(const ViewPlace &) const = default;
};

ViewPlace placeOf(DocumentWindow *window)
{
    const PDFView *view = window->pdfView();
    return {view->viewport()->size(), view->scaleFactor(),
            QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()),
            window->mainSplitter()->sizes(), window->outlinePDFViewSplitter()->sizes()};
}

// GoogleTest finds this function by the namespace of its argument, so it has to stay beside
// ViewPlace. It prints only the first length of each splitter, though the comparison looks at all
// of them.
void PrintTo(const ViewPlace &place, std::ostream *out)
{
    *out << place.shown.width() << "x" << place.shown.height() << " at " << place.scale << " scrolled to "
         << place.scrolled.x() << "," << place.scrolled.y() << ", dividers "
         << QStringList{QString::number(place.mainLengths.value(0)), QString::number(place.outlineLengths.value(0))}
                .join(' ')
                .toStdString();
}

} // namespace

// Covers the four combinations of the two settings: sheets choose between one page and two side by
// side, and continuous chooses between scrolling through pages and showing one row.
TEST(DocumentWindowPanes, DisplayModeFollowsTheSheetSettings)
{
    struct Case {
        int sheets;
        bool continuous;
        PDFDisplayMode mode;
    } cases[] = {{1, true, kPDFDisplayTwoUpContinuous},
                 {0, true, kPDFDisplaySinglePageContinuous},
                 {1, false, kPDFDisplayTwoUp},
                 {0, false, kPDFDisplaySinglePage}};
    for (const Case &c : cases)
        EXPECT_EQ(DocumentWindow::displayModeForSheets(c.sheets, c.continuous), c.mode) << c.sheets << c.continuous;
}

TEST(DocumentWindowPanes, AFrameNoScreenHoldsMovesToTheMainScreenKeepingItsSize)
{
    // Two screens side by side, the main one with 28 pixels at its top left out of the usable
    // area. A moved frame lands at (1, 29), one pixel inside that area. The last saved frame does
    // overlap the main screen, by 200 by 250 pixels, and is still moved, so a partial overlap is
    // not enough to keep a place.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QRect mainArea(0, 28, 1920, 1052);
    struct Case {
        QRect saved;
        QRect opened;
    } cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {QRect(1800, 50, 600, 500), QRect(1800, 50, 600, 500)}, // across both screens
        {QRect(4000, 100, 800, 600), QRect(1, 29, 800, 600)},
        {QRect(-500, -400, 700, 650), QRect(1, 29, 700, 650)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DocumentWindow::restoredFrame(c.saved, screens, mainArea), c.opened);
}

TEST(DocumentWindowPanes, ANewEmptyDocumentHasAnEmptyMasterAndNoOutlinesPane)
{
    EditingRun run;
    auto *window = new DocumentWindow(std::make_unique<PDFOrvelDocument>(run.defaults), QString());
    window->show();
    endTurn();
    EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 0);
    // The default of -1 keeps a missing second pane from passing as a closed one.
    EXPECT_EQ(window->outlinePDFViewSplitter()->sizes().value(1, -1), 0);
    EXPECT_GE(window->mainSplitter()->sizes().value(0), 186);
    EXPECT_EQ(window->pagesTableView()->model()->rowCount(), 0);
    delete window;
}

// Follows the selection in both directions: from the table to the document and thumbnails, from
// the document to the table, and from the page shown to the table while a single row is chosen.
TEST(DocumentWindowPanes, PagesListSelectionIsTheDocumentsAndFollowsThePageShown)
{
    EditingRun run;
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(5));
    ASSERT_TRUE(window);
    QTableView *table = window->pagesTableView();
    ASSERT_EQ(table->model()->rowCount(), 5);
    // Rows count from 0 and the page numbers they show from 1.
    EXPECT_EQ(table->model()->index(2, 0).data().toInt(), 3);
    EXPECT_EQ(window->document()->selectedPageIndexes(), QList<int>{0});

    table->selectionModel()->select(QItemSelection(table->model()->index(1, 0), table->model()->index(3, 0)),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(window->document()->selectedPageIndexes(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(window->thumbnailView()->selectedIndexes(), (QList<int>{1, 2, 3}));
    // Several rows chosen: the page shown does not change them.
    window->pdfView()->goToLastPage();
    EXPECT_EQ(selectedRows(table), (QList<int>{1, 2, 3}));

    // With one row chosen again, the row follows the page view. Going to the last page first makes
    // the step to page 1 a real change of page.
    window->document()->setSelectedPageIndexes({2});
    EXPECT_EQ(selectedRows(table), QList<int>{2});
    window->pdfView()->goToLastPage();
    window->pdfView()->goToFirstPage();
    EXPECT_EQ(selectedRows(table), QList<int>{0});
    EXPECT_EQ(window->pageNumberField()->text(), "1");

    // Deletes row 0, leaving four pages with page 1 still shown. The second delete takes index 3,
    // the last of the four, and the field has to fall back to 3.
    command(window, "delete")->trigger();
    endTurn();
    EXPECT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(window->pageNumberField()->text(), "1");
    // The last page deleted, the field names the page now last, not one gone.
    window->document()->setSelectedPageIndexes({3});
    command(window, "delete")->trigger();
    endTurn();
    EXPECT_EQ(window->pageNumberField()->text(), "3");
}

TEST(DocumentWindowPanes, APageNumberTypedShowsItsRowInThePagesList)
{
    EditingRun run;
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(60));
    ASSERT_TRUE(window);
    QTableView *table = window->pagesTableView();
    const QModelIndex row = table->model()->index(49, 0);
    // Row 49 must start out of sight, which is why the document has 60 pages; otherwise the last
    // check would pass without any scrolling.
    ASSERT_FALSE(table->viewport()->rect().intersects(table->visualRect(row)));
    window->pageNumberField()->setText("50");
    QTest::keyClick(window->pageNumberField(), Qt::Key_Return);
    EXPECT_EQ(selectedRows(table), QList<int>{49});
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(row)));
}

// The thumbnails then show two sheet sides: no row of theirs holds page 3.
TEST(DocumentWindowPanes, ImposingKeepsALaterPageChosenThatTheSheetSidesCannotShow)
{
    EditingRun run;
    FakeImposer imposer;
    DocumentWindow *window = twoUpWindow(run, imposer, 4);
    ASSERT_TRUE(waitForLists(window));
    QTableView *table = window->pagesTableView();
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(window->document()->setImpositionMode(1));
    endTurn();
    // From here the page view works on the sheets while the page list still has the master's
    // pages, so the two no longer share indexes.
    ASSERT_EQ(window->pdfView()->document(), window->document()->imposedDocument());
    EXPECT_EQ(window->document()->selectedPageIndexes(), QList<int>{2});
    EXPECT_EQ(selectedRows(table), QList<int>{2});
    // Two sheet sides have the indexes 0 and 1. Index 2 fits neither, so the thumbnails select
    // nothing, and that empty selection must not travel back to the document.
    EXPECT_TRUE(window->thumbnailView()->selectedIndexes().isEmpty());
    delete window;
}

// A sheet side has no content of its own: its thumbnail shows the pages in
// its slots, as the editing view does. The pages are fitted into their
// slots, as the application's 2-up template fits them, and small enough that
// their black squares stay some pixels wide in a thumbnail.
TEST(DocumentWindowPanes, TheThumbnailsShowTheSheetSidesWithTheirPages)
{
    EditingRun run;
    FakeImposer imposer;
    DocumentWindow *window = twoUpWindow(run, imposer, 4, QSizeF(200, 280));
    // Changed after the window is built but before the template is chosen below, so the sheets are
    // made with this setting.
    imposer.templates.first()->settings.contentFit = 1;
    ASSERT_TRUE(waitForLists(window));
    ASSERT_TRUE(window->document()->setImpositionMode(1));
    window->switchToListViewAtIndex(DocumentWindow::ThumbnailsList);
    endTurn();
    PDFThumbnailView *thumbnails = window->thumbnailView();
    ASSERT_EQ(thumbnails->pdfView()->document(), window->document()->imposedDocument());
    // The picture above the side's label; each page of text has a black
    // square at its lower left.
    const QRect cell = thumbnails->cellRect(0);
    // The lowest 26 pixels are left out because dark label text would otherwise pass for a page's
    // black square.
    const QRect picture(cell.topLeft(), QSize(cell.width(), cell.height() - 26));
    // Thumbnails are drawn some time after the list is shown, so the view is grabbed again and
    // again for up to ten seconds. One pixel darker than grey 40 is enough.
    const bool drawn = QTest::qWaitFor(
        [&] {
            const QImage shown = thumbnails->viewport()->grab().toImage();
            for (int y = picture.top(); y < picture.bottom(); ++y) {
                for (int x = picture.left(); x < picture.right(); ++x) {
                    if (qGray(shown.pixel(x, y)) < 40)
                        return true;
                }
            }
            return false;
        },
        10000);
    EXPECT_TRUE(drawn) << "the first sheet side stayed blank";
    delete window;
}

TEST(DocumentWindowPanes, TheListsFillOncePageOneIsOnScreen)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(5));
    ASSERT_TRUE(window);
    QTableView *table = window->pagesTableView();
    EXPECT_EQ(table->model()->rowCount(), 0) << "filled while the window was set up";
    QSignalSpy rendered(&window->pdfView()->renderCache(), &PDFPageRenderCache::imageReady);
    bool pageOneDrawn = false;
    // Looks at the spy at the very moment the lists report being filled. Checking both after the
    // wait would show that both happened, but not that the drawing came first.
    QObject::connect(window, &DocumentWindow::listsFilled, [&] { pageOneDrawn = !rendered.isEmpty(); });
    ASSERT_TRUE(waitForLists(window));
    EXPECT_TRUE(pageOneDrawn);
    EXPECT_EQ(table->model()->rowCount(), 5);
    EXPECT_EQ(window->document()->selectedPageIndexes(), QList<int>{0});
    EXPECT_EQ(selectedRows(table), QList<int>{0});
}

// Looking for rotated pages reads every page of the file: a long one waits
// for it only once page 1 is on screen.
TEST(DocumentWindowPanes, RotatedPagesAreTurnedUprightOncePageOneIsOnScreen)
{
    EditingRun run;
    DocumentWindow *window = run.open(turnedPDF(21));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->progressSpinner()->isHidden()) << "turning pages while the window was set up";
    ASSERT_TRUE(waitForLists(window));
    const OVPDFDocument &master = window->document()->masterPDFDocument();
    // Turning goes on after the lists are filled, so the count is polled until no rotated page is
    // left.
    EXPECT_TRUE(QTest::qWaitFor([&master] { return master.numberOfRotatedPages() == 0; }, 30000));
    // Index 20 is the last of the 21 pages; the suffix on its source name shows that the work
    // reached the end of the document.
    EXPECT_TRUE(master.orvelPageAtIndex(20)->sourceName().endsWith(" (normalized)"));
}

// The worker reads a long file for seconds before it turns a page: the
// progress shows as the lists fill, and Escape then leaves every page as
// the file has it.
TEST(DocumentWindowPanes, TurningPagesUprightShowsAtOnceAndEscapeLeavesThemAsRead)
{
    EditingRun run;
    DocumentWindow *window = run.open(turnedPDF(21));
    ASSERT_TRUE(window);
    window->show();
    // Taken before the lists fill, so that the turning work cannot finish before Escape is
    // pressed.
    HeldJobPool pool;
    ASSERT_TRUE(waitForLists(window));
    EXPECT_FALSE(window->progressSpinner()->isHidden());

    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->progressSpinner()->isHidden());
    // Only now may the held work run to its end. Its result comes after the cancel and must be
    // dropped: all 21 pages stay turned, there is nothing to undo and the window is not marked as
    // modified.
    ASSERT_TRUE(pool.releaseAndWait());
    endTurn();
    EXPECT_EQ(window->document()->masterPDFDocument().numberOfRotatedPages(), 21);
    EXPECT_FALSE(window->document()->undoManager().canUndo());
    EXPECT_FALSE(window->isWindowModified());
}

TEST(DocumentWindowPanes, ManyPageListChangesInOneTurnLayTheWindowOutOnce)
{
    EditingRun run;
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    // As many rows as before: the rows are read again in place.
    QSignalSpy reset(window->pagesTableView()->model(), &QAbstractItemModel::dataChanged);
    // Five signals in one turn cause no work at once and a single dataChanged when the turn ends.
    // Working at each signal would give five.
    for (int change = 0; change < 5; ++change)
        emit window->document()->documentSignals().pageListChanged();
    EXPECT_EQ(reset.size(), 0);
    endTurn();
    EXPECT_EQ(reset.size(), 1);
}

// Needs no window: the model is asked directly, first through item pointers and then through model
// indexes, and both ways must lead to the same tree.
TEST(DocumentWindowPanes, OutlinesAnswerChildrenLabelsAndExpandability)
{
    TestDefaults test;
    PDFOrvelDocument orvelDocument(test.defaults);
    OVPDFDocument &document = orvelDocument.masterPDFDocument();
    document.setOutlineRoot(outlineItem("", {outlineItem("One", {outlineItem("One.1")}), outlineItem("Two")}));
    OutlinesTreeModel model;
    model.setDocument(&orvelDocument);
    // A null item stands for the outline's root, which has no row of its own; its children are the
    // top level.
    EXPECT_EQ(model.numberOfChildrenOfItem(nullptr), 2);
    PDFOutline *one = model.childOfItem(0, nullptr);
    ASSERT_TRUE(one);
    EXPECT_EQ(model.labelOfItem(one), "One");
    EXPECT_TRUE(model.isItemExpandable(one));
    EXPECT_FALSE(model.isItemExpandable(model.childOfItem(1, nullptr)));
    EXPECT_EQ(model.labelOfItem(model.childOfItem(0, one)), "One.1");
    // An index past the last child gives null and not an error.
    EXPECT_EQ(model.childOfItem(5, nullptr), nullptr);
    const QModelIndex child = model.index(0, 0, model.index(0, 0));
    EXPECT_EQ(child.data().toString(), "One.1");
    EXPECT_EQ(model.parent(child), model.index(0, 0));

    // A title holding a soft line break, a line break or a tab shows on one
    // line; the label is kept.
    document.outlineRoot()->childAtIndex(1)->setLabel("Quality and\vCosts\nof\tCare");
    EXPECT_EQ(model.index(1, 0).data().toString(), "Quality and Costs of Care");
    EXPECT_EQ(model.labelOfItem(model.childOfItem(1, nullptr)), "Quality and\vCosts\nof\tCare");

    // Without this corpus file the test ends here, with the checks above still counted.
    const QString encrypted = TestEnvironment::corpusFile("acrobatxi-aes256-r6-user-password.pdf");
    if (encrypted.isEmpty())
        return;
    auto locked = PDFDocument::makeWithURL<OVPDFDocument>(encrypted);
    ASSERT_TRUE(locked && locked->isLocked());
    // A document that is still locked has to give an empty list. The reference named document was
    // taken from the master replaced here, so it is not used below this line.
    orvelDocument.setMasterPDFDocument(std::move(locked));
    model.reload();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(DocumentWindowPanes, ATemplateOfOnePageDisablesSheetsPerSignature)
{
    EditingRun run;
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("One up"), 1, 1), grid(QStringLiteral("Two up"), 1, 2)};
    auto document = std::make_unique<PDFOrvelDocument>(run.defaults, &imposer);
    document->setPrompt(&run.prompt);
    auto *window = new DocumentWindow(std::move(document), QString());
    window->show();
    // No template is in use yet, so the field is hidden altogether; once one is chosen it shows,
    // and is enabled or disabled.
    EXPECT_FALSE(window->sheetsPerSignatureField()->isVisibleTo(window));
    struct Case {
        // Mode 0 means no imposition and the templates count from 1, so mode 1 is "One up", with
        // one page a side, and mode 2 is "Two up". The name is therefore looked up at mode - 1.
        int mode;
        bool enabled;
    } cases[] = {{1, false}, {2, true}};
    for (const Case &c : cases) {
        ASSERT_TRUE(window->document()->setImpositionMode(c.mode));
        endTurn();
        EXPECT_TRUE(window->sheetsPerSignatureField()->isVisibleTo(window));
        EXPECT_EQ(window->sheetsPerSignatureField()->isEnabled(), c.enabled) << c.mode;
        EXPECT_EQ(window->impositionField()->text(), imposer.templates[c.mode - 1]->name());
        // The fields fit in the window's foot.
        EXPECT_EQ(window->statusBar()->height(), OVBeveledBottombarWindow::bottomBarHeight);
        EXPECT_LE(window->sheetsPerSignatureField()->geometry().bottom(), window->statusBar()->height());
    }
    delete window;
}

TEST(DocumentWindowPanes, ThePageStatusCountsTheSheetSidesShown)
{
    EditingRun run;
    FakeImposer imposer;
    DocumentWindow *window = twoUpWindow(run, imposer, 5);
    ASSERT_TRUE(window->document()->setImpositionMode(1));
    endTurn();
    // The number of sides is read from the imposed document, so the test does not depend on how
    // five pages are spread over the sheets.
    const int sides = window->document()->imposedDocument()->pageCount();
    ASSERT_EQ(window->pdfView()->document(), window->document()->imposedDocument());
    EXPECT_EQ(window->pageStatus(), QStringLiteral("Sheet side 1 of %1").arg(sides));
    window->pdfView()->goToLastPage();
    // arg() replaces each occurrence of %1, so the last side reads as its number twice: with 6
    // sides, "Sheet side 6 of 6".
    EXPECT_EQ(window->pageStatus(), QStringLiteral("Sheet side %1 of %1").arg(sides));
    ASSERT_TRUE(window->document()->setImpositionMode(0));
    endTurn();
    EXPECT_EQ(window->pageStatus().left(5), QStringLiteral("Page "));
    delete window;
}

// While the sheets are shown the window speaks of them: the sheets per
// signature in use, the sheet side shown of how many, and no outline pane
// for the master's outline.
TEST(DocumentWindowPanes, ImposingShowsTheSheetsInUseAndClosesTheOutlines)
{
    EditingRun run;
    FakeImposer imposer;
    DocumentWindow *window = twoUpWindow(run, imposer, 53);
    // The template is replaced before it is chosen. Its last argument of 0 sets no fixed number of
    // sheets per signature, so the number in use has to come from the page count.
    imposer.templates = {grid(QStringLiteral("Booklet"), 1, 2, 0)};
    window->document()->masterPDFDocument().setOutlineRoot(outlineItem("", {outlineItem("One"), outlineItem("Two")}));
    // The outline was set on the master directly, so the signal is emitted by hand to tell the
    // window.
    emit window->document()->documentSignals().outlineChanged();
    ASSERT_TRUE(waitForLists(window));
    OVSplitView *outlines = window->outlinePDFViewSplitter();
    // Opens the outline pane to 150 pixels. If it were closed already, finding it closed once the
    // sheets are shown would prove nothing.
    outlines->setPositionOfDividerAtIndex(outlines->width() - 150, 0);
    ASSERT_GT(outlines->sizes().value(1), 0);

    ASSERT_TRUE(window->document()->setImpositionMode(1));
    endTurn();
    const OVImposingPDFDocument *sheets = window->document()->imposedDocument();
    // 53 divided by 4 is 13.25, rounded up to 14 sheets, and the field must show this number and
    // not the template's 0.
    ASSERT_EQ(sheets->numberOfSheetsPerSignature(), 14u) << "53 pages, four a sheet";
    EXPECT_EQ(window->sheetsPerSignatureField()->value(), 14);
    window->pdfView()->goToLastPage();
    endTurn();
    EXPECT_EQ(window->pageNumberField()->text(), QString::number(sheets->pageCount()));
    EXPECT_EQ(window->totalPagesField()->text(), QStringLiteral("of %1").arg(sheets->pageCount()));
    EXPECT_EQ(outlines->sizes().value(1), 0);

    ASSERT_TRUE(window->document()->setImpositionMode(0));
    endTurn();
    EXPECT_EQ(window->totalPagesField()->text(), QStringLiteral("of 53"));
    delete window;
}

TEST(DocumentWindowPanes, EverySideListTabShowsWholeAtThePanesNarrowest)
{
    EditingRun run;
    auto *window = new DocumentWindow(std::make_unique<PDFOrvelDocument>(run.defaults), QString());
    window->show();
    endTurn();
    auto *selector = window->findChild<QTabBar *>("navigationTabView");
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->count(), DocumentWindow::SideListCount);
    // The selector's strip has a margin of 2 at either side.
    EXPECT_LE(selector->sizeHint().width() + 4, int(DocumentSplitViewDelegate::SidePaneMinimum));
    for (int tab = 0; tab < selector->count(); ++tab)
        EXPECT_FALSE(selector->tabToolTip(tab).isEmpty()) << tab;
    delete window;
}

TEST(DocumentWindowPanes, TheStatusBarIconShowsOnlyWhileAPictureIsGiven)
{
    EditingRun run;
    auto *window = new DocumentWindow(std::make_unique<PDFOrvelDocument>(run.defaults), QString());
    window->show();
    endTurn();
    QLabel *icon = window->progressTypeIconView();
    // isVisibleTo() tells whether the label itself is hidden, apart from whether the window is on
    // the screen.
    EXPECT_FALSE(icon->isVisibleTo(window));
    // The picture is 64 pixels high; the label has to show it no taller than the status bar, so
    // that the bar does not grow.
    QPixmap picture(64, 64);
    picture.fill(Qt::red);
    window->showProgressTypeIcon(QIcon(picture));
    EXPECT_TRUE(icon->isVisibleTo(window));
    EXPECT_LE(icon->pixmap().height(), window->statusBar()->height());
    window->showProgressTypeIcon(QIcon());
    EXPECT_FALSE(icon->isVisibleTo(window));
    delete window;
}

// Gives each part of the view a value unlike the one it starts with, saves, and compares after
// reopening. A second round does the same for scaling to fit.
TEST(DocumentWindowPanes, SaveAndReopenKeepTheViewState)
{
    EditingRun run;
    // Whether there is an outline is read with the lists.
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(12));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->outlinePDFViewSplitter()->sizes().value(1), 0) << "no outline: the pane is closed";
    EXPECT_TRUE(window->findChild<QToolBar *>()->actions().contains(command(window, "saveDocument")));

    window->setGeometry(QRect(30, 40, 760, 520));
    endTurn();
    window->mainSplitter()->dragDivider(0, 240);
    OVSplitView *outlines = window->outlinePDFViewSplitter();
    outlines->setPositionOfDividerAtIndex(outlines->width() - 150, 0);
    // The position is read back after being set, as is the scroll value below, because a splitter
    // or scroll bar may settle on another value than the one asked for.
    const int outlinePosition = int(outlines->positionOfDividerAtIndex(0));
    window->pdfView()->setDisplayMode(kPDFDisplayTwoUpContinuous);
    window->pdfView()->setScaleFactor(1.5);
    window->pdfView()->verticalScrollBar()->setValue(900);
    const int scrolled = window->pdfView()->verticalScrollBar()->value();
    window->switchToListViewAtIndex(DocumentWindow::ThumbnailsList);
    const QString package = run.dir.filePath("kept.pdfw");
    ASSERT_TRUE(save(window, package));

    DocumentWindow *reopened = reopen(run, window, package);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->geometry(), QRect(30, 40, 760, 520));
    EXPECT_EQ(reopened->mainSplitter()->positionOfDividerAtIndex(0), 240);
    EXPECT_EQ(reopened->outlinePDFViewSplitter()->positionOfDividerAtIndex(0), outlinePosition);
    EXPECT_EQ(reopened->pdfView()->displayMode(), kPDFDisplayTwoUpContinuous);
    EXPECT_DOUBLE_EQ(reopened->pdfView()->scaleFactor(), 1.5);
    // A fixed scale must come back as fixed: a view that still scaled to fit would lose the 1.5
    // when next resized.
    EXPECT_FALSE(reopened->pdfView()->autoScales());
    EXPECT_EQ(reopened->pdfView()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(reopened->shownListViewIndex(), DocumentWindow::ThumbnailsList);
    EXPECT_EQ(reopened->scaleField()->text(), "150");

    // Scaling to fit is kept as a scale of 0.
    reopened->pdfView()->setAutoScales(true);
    const QString fitted = run.dir.filePath("fitted.pdfw");
    ASSERT_TRUE(save(reopened, fitted));
    EXPECT_EQ(reopened->document()->session().restoredScaleFactor, 0);
    // On reopening, the stored 0 must turn scaling to fit back on and not be taken as a scale.
    DocumentWindow *again = reopen(run, reopened, fitted);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->pdfView()->autoScales());
}

TEST(DocumentWindowPanes, APackageSavedImposedReopensOnTheSheetSideItShowed)
{
    EditingRun run;
    ApplicationMenuContext &application = ApplicationMenuContext::application();
    // The window is opened by the controller with no fake imposer, so the application's own
    // templates are loaded for mode 1 to name one.
    ASSERT_TRUE(application.impositionTemplates.load(run.dir.path()));
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(24));
    ASSERT_TRUE(window);
    window->setGeometry(QRect(30, 40, 760, 520));
    ASSERT_TRUE(window->document()->setImpositionMode(1));
    endTurn();
    const int sides = window->document()->imposedDocument()->pageCount();
    // With at least four sides, index sides - 2 is neither the first nor the last, so reopening at
    // either end would be noticed.
    ASSERT_GE(sides, 4);
    window->pdfView()->setDisplayMode(kPDFDisplaySinglePageContinuous);
    window->pdfView()->goToPage(window->document()->imposedDocument()->pageAtIndex(sides - 2));
    endTurn();
    // Confirms that the view really stands on that side before its scroll value is taken as the
    // one to compare.
    ASSERT_EQ(window->pdfView()->currentPage(), window->document()->imposedDocument()->pageAtIndex(sides - 2));
    const int scrolled = window->pdfView()->verticalScrollBar()->value();
    const QString package = run.dir.filePath("imposed.pdfw");
    ASSERT_TRUE(save(window, package));

    DocumentWindow *reopened = reopen(run, window, package);
    ASSERT_TRUE(reopened);
    const OVImposingPDFDocument *sheets = reopened->document()->imposedDocument();
    ASSERT_TRUE(sheets);
    EXPECT_EQ(reopened->document()->impositionMode(), 1);
    EXPECT_EQ(reopened->pdfView()->document(), sheets);
    EXPECT_EQ(reopened->pdfView()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(reopened->pdfView()->currentPage(), sheets->pageAtIndex(sides - 2));
    // Sides are counted from 1 in the text: with 12 sides, index 10 reads "Sheet side 11 of 12".
    EXPECT_EQ(reopened->pageStatus(), QStringLiteral("Sheet side %1 of %2").arg(sides - 1).arg(sides));
}

// Page 1's drawing is asked for while the window is built, before it shows:
// in vain unless the view has the size, scale and place it shows it at.
TEST(DocumentWindowPanes, AWindowIsBuiltLaidOutAsItShows)
{
    EditingRun run;
    DocumentWindow *arranged = run.openWithLists(PDFFixtures::textPDF(12));
    ASSERT_TRUE(arranged);
    arranged->setGeometry(QRect(30, 40, 760, 520));
    endTurn();
    arranged->mainSplitter()->dragDivider(0, 240);
    arranged->pdfView()->setScaleFactor(1.5);
    arranged->pdfView()->verticalScrollBar()->setValue(900);
    const QString package = run.dir.filePath("arranged.pdfw");
    ASSERT_TRUE(save(arranged, package));
    arranged->close();
    endTurn();

    // A file as the defaults show it; a package as it was left.
    for (const QString &path : {writeTestFile(run.dir, "plain.pdf", PDFFixtures::textPDF(12)), package}) {
        auto document = std::make_unique<PDFOrvelDocument>(run.defaults);
        document->setPrompt(&run.prompt);
        // The file is opened into a document without a window, which lets the test build the
        // window itself and measure it before it is shown.
        ASSERT_EQ(run.controller.opener().openIntoDocument(*document, path).status, OVOpenResult::Status::Opened);
        auto *window = new DocumentWindow(std::move(document), path);
        // Measured between construction and show(). After the window is exposed the place must be
        // exactly the same, or the drawing asked for early would not fit the view.
        const ViewPlace built = placeOf(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(placeOf(window), built) << path.toStdString();
        delete window;
    }
}

// A script saves a package without ever showing it: it keeps no window
// arrangement, and opening it must show the pages as a fresh file would.
TEST(DocumentWindowPanes, APackageSavedByAScriptOpensShowingItsPages)
{
    EditingRun run;
    const QString pdf = run.dir.filePath("source.pdf");
    QFile source(pdf);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(PDFFixtures::textPDF(3));
    // Closing writes out buffered data. Both files must be complete on disk before the other
    // process reads them.
    source.close();
    const QString script = run.dir.filePath("save.js");
    QFile code(script);
    ASSERT_TRUE(code.open(QIODevice::WriteOnly));
    code.write("var doc = app.open(args[0]); doc.save({File: args[1]});");
    code.close();
    const QString package = run.dir.filePath("scripted.pdfw");
    QProcess process;
    // Runs the application as a separate process, so no window of this test can leave an
    // arrangement in the package. The PDF is args[0] in the script and the package args[1].
    process.start(QStringLiteral(PDFORVEL_EXECUTABLE), {QStringLiteral("--script"), script, pdf, package});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    DocumentHandle *opened = run.controller.openDocumentWithContentsOfURL(package);
    ASSERT_TRUE(opened);
    DocumentWindow *window = opened->window();
    endTurn();
    // Dividers restored from an arrangement that was never saved could leave the page view without
    // width; it must have at least its minimum.
    EXPECT_GE(window->pdfView()->width(), DocumentSplitViewDelegate::PageViewMinimum);
    ASSERT_TRUE(waitForLists(window));
    EXPECT_EQ(window->pagesTableView()->model()->rowCount(), 3);
}

TEST(DocumentWindowPanes, ARenamedOutlineItemIsKeptInThePackage)
{
    EditingRun run;
    DocumentWindow *window = run.openWithLists(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    OVPDFDocument &master = window->document()->masterPDFDocument();
    auto root = outlineItem("", {outlineItem("First"), outlineItem("Second")});
    // Page index 1 is the second page. PDF coordinates grow upwards from the bottom, so y 842 is
    // the top edge of an A4 page.
    root->childAtIndex(1)->setDestination(std::make_shared<PDFDestination>(master.pageAtIndex(1), QPointF(0, 842)));
    master.setOutlineRoot(root);
    emit window->document()->documentSignals().outlineChanged();
    QAbstractItemModel *outlines = window->outlinesOutlineView()->model();
    // Renames through the model's setData(), the same route by which a Qt item view hands over
    // text edited in place.
    ASSERT_TRUE(outlines->setData(outlines->index(1, 0), "Renamed"));
    endTurn();
    EXPECT_TRUE(window->document()->isDocumentEdited());
    const QString package = run.dir.filePath("renamed.pdfw");
    ASSERT_TRUE(save(window, package));

    DocumentWindow *reopened = reopen(run, window, package);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(waitForLists(reopened));
    const std::shared_ptr<PDFOutline> kept = reopened->document()->masterPDFDocument().outlineRoot();
    ASSERT_TRUE(kept);
    // The untouched first item must survive as well, and the new name is then checked both in the
    // document's outline and in the list.
    ASSERT_EQ(kept->numberOfChildren(), 2);
    EXPECT_EQ(kept->childAtIndex(1)->label(), "Renamed");
    EXPECT_EQ(reopened->outlinesOutlineView()->model()->index(1, 0).data().toString(), "Renamed");
    reopened->close();
}

