/*
 * Drives document windows and the shared inspector panel much as a user would, and checks what the
 * panel holds after each step. An object reaches the panel by a document signal, a selection in
 * the editing view, a row chosen in the outline list or a direct call; the tests then read back
 * the inspected object, the active pane and its fields. The application's documents pointer is
 * global, so a guard sets and clears it around a test. Lists fill and edits settle in later turns
 * of the event loop, which is why waits and endTurn() stand between actions and checks.
 */
#include "EditingRun.h"

#include "app/ApplicationInspector.h"
#include "app/ApplicationMenuContext.h"
#include "app/OVOutlinesOutlineView.h"
#include "app/OutlinesTreeModel.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/DocumentSignals.h"
#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVDisplayBoxesInspectorController.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVLinkInspectorController.h"
#include "inspectors/OVSecurityInspectorController.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/ui/MetricsField.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The application's documents are the run's while a test lasts.
struct FrontDocuments {
    // Only the address is stored, so the guard must be declared after the EditingRun: locals are
    // destroyed in reverse order, and the pointer is then cleared while the controller still
    // exists.
    explicit FrontDocuments(DocumentController &documents) { ApplicationMenuContext::application().documents = &documents; }
    ~FrontDocuments() { ApplicationMenuContext::application().documents = nullptr; }
};

// Reads a whole corpus file. EXPECT_TRUE is used because GoogleTest's fatal assertions return
// without a value and would not compile here; a file that cannot be opened fails the test by name
// and gives an empty array.
QByteArray corpusFile(const char *name)
{
    QFile file(TestEnvironment::corpusFile(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The panel has the document once its window is open and the shape once the signal arrives.
// Closing must take both away, or the panel would go on pointing at parts of a window that is
// gone.
TEST(DocumentWindowInspector, ShowsWhatTheWindowHandsItUntilTheWindowCloses)
{
    EditingRun run;
    FrontDocuments front(run.controller);
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3, QSizeF(612, 792)));
    ASSERT_TRUE(window);
    OVInspectorPanelController &panel = OVInspectorPanelController::sharedInspectorPanel();
    EXPECT_EQ(panel.currentDocument(), window->documentParts());

    const auto page = window->documentPages().masterPDFDocument().orvelPageAtIndex(0);
    auto rectangle = std::make_shared<OVRectangle>(page.get(), QRectF(10, 10, 40, 40));
    page->addShape(rectangle);
    // A QVariant remembers the exact type it was made from, so the rectangle goes in as a
    // shared_ptr to OVShape; as a shared_ptr to OVRectangle it would be another type to the code
    // that reads it.
    emit window->documentNotices().documentSignals().objectShouldBeInspected(
        QVariant::fromValue(std::static_pointer_cast<OVShape>(rectangle)));
    EXPECT_EQ(panel.inspectedObject().shape(), rectangle);
    EXPECT_EQ(panel.objectIdentifierButton()->text(), QStringLiteral("Rectangle"));

    // One action both shows and hides: the first trigger opens the panel, the second puts it away.
    QAction *show = command(window, "showInspectorPanel");
    show->trigger();
    EXPECT_TRUE(panel.isVisible());
    show->trigger();
    EXPECT_FALSE(panel.isVisible());

    ASSERT_TRUE(window->close());
    EXPECT_TRUE(panel.inspectedObject().isNull());
    EXPECT_EQ(panel.currentDocument(), nullptr);
}

// Show Inspector brings a panel the user cannot see to the front, and hides
// only the one in front.
TEST(DocumentWindowInspector, FloatsAboveTheDocumentWindowsAndShowInspectorBringsItBack)
{
    EditingRun run;
    FrontDocuments front(run.controller);
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1, QSizeF(612, 792)));
    ASSERT_TRUE(window);
    OVInspectorPanelController &panel = ApplicationInspector::panel();
    // windowType() is the flags masked down to the kind of window, so the stay-on-top hint needs a
    // check of its own.
    EXPECT_EQ(panel.windowType(), Qt::Tool);
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QAction *show = command(window, "showInspectorPanel");
    show->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Qt still counts a minimized window as visible, so a title chosen by isVisible() alone would
    // wrongly offer to hide the panel here.
    panel.showMinimized();
    // The title is brought up to date by validate(), so it is called before each look at the text.
    window->menus()->validate();
    EXPECT_EQ(show->text(), QStringLiteral("Show Inspector"));
    show->trigger();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isMinimized());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    window->menus()->validate();
    EXPECT_EQ(show->text(), QStringLiteral("Hide Inspector"));
    show->trigger();
    EXPECT_FALSE(panel.isVisible());
}

// Above the document windows, but not above a dialog that waits for the
// user: the panel steps aside while one is up, unless the panel opened it.
TEST(DocumentWindowInspector, StepsAsideForADialogThatHoldsTheWindow)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(1, QSizeF(612, 792)));
    ASSERT_TRUE(window);
    OVInspectorPanelController &panel = ApplicationInspector::panel();
    command(window, "showInspectorPanel")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    // The dialog belongs to the document window. open() makes it window modal and returns at once,
    // where exec() would block the test until the dialog closed.
    QDialog settings(window);
    settings.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    // The panel hides and comes back some time after the dialog's change, so both states are
    // polled for instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isVisible(); }));
    settings.reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));

    // This dialog's parent is the panel itself, the case in which the panel has to stay.
    QDialog colours(&panel);
    colours.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&colours));
    // No change is expected, so there is nothing to wait for; the pause gives a late hide the
    // chance to happen before the check.
    QTest::qWait(50);
    EXPECT_TRUE(panel.isVisible());
    colours.reject();
    panel.hide();
}

// Two windows take turns in front. The panel must swap to the document of each, its Security pane
// included, and bring back the object that was inspected with that window.
TEST(DocumentWindowInspector, FollowsTheWindowInFront)
{
    EditingRun run;
    FrontDocuments front(run.controller);
    ApplicationInspector::followFrontWindow(run.controller);
    DocumentWindow *locked = run.open(corpusFile("acrobat9-owner-password-no-printing.pdf"), "locked.pdf");
    DocumentWindow *plain = run.open(PDFFixtures::textPDF(3, QSizeF(612, 792)), "plain.pdf");
    ASSERT_TRUE(locked && plain);
    OVInspectorPanelController &panel = ApplicationInspector::panel();
    panel.selectView(OVInspectorPanelController::Security);
    auto *security = qobject_cast<OVSecurityInspectorController *>(panel.activeController());
    ASSERT_TRUE(security);
    // Reads the label anew at each call, so one check serves after every switch. The text is the
    // one for a file that forbids printing, which tells the locked document from the plain one.
    const auto showsNoPrinting = [security] {
        return security->statusTextField(OVSecurityInspectorController::Print)->text()
            == QStringLiteral("You can not print this document.");
    };

    QApplication::setActiveWindow(locked);
    EXPECT_EQ(panel.currentDocument(), locked->documentParts());
    EXPECT_TRUE(showsNoPrinting());

    QApplication::setActiveWindow(plain);
    EXPECT_FALSE(showsNoPrinting());
    const auto page = plain->documentPages().masterPDFDocument().orvelPageAtIndex(0);
    auto rectangle = std::make_shared<OVRectangle>(page.get(), QRectF(10, 10, 40, 40));
    page->addShape(rectangle);
    // Here the shape reaches the panel through a selection in the editing view, not through a
    // signal emitted by the test.
    plain->documentViewLink().editingView()->selectObject(OVSelectableObject::of(rectangle), false, true);
    EXPECT_EQ(panel.inspectedObject().shape(), rectangle);

    // The rectangle is not the locked document's: it is not shown with it,
    // and is shown again with its own window.
    QApplication::setActiveWindow(locked);
    EXPECT_TRUE(panel.inspectedObject().isNull());
    EXPECT_TRUE(showsNoPrinting());
    QApplication::setActiveWindow(plain);
    EXPECT_EQ(panel.inspectedObject().shape(), rectangle);
    EXPECT_FALSE(showsNoPrinting());
}

TEST(DocumentWindowInspector, OutlineItemChosenInTheListIsInspectedAndEdited)
{
    EditingRun run;
    FrontDocuments front(run.controller);
    DocumentWindow *window = run.open(corpusFile("pdfill-outlines-links-notes.pdf"), "outlines.pdf");
    ASSERT_TRUE(window);
    // The outline rows come with the lists, which fill after the window has opened; until then
    // there is no row to choose.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->areListsFilled(); }, 30000));
    OVPDFDocument &master = window->documentPages().masterPDFDocument();
    auto *list = qobject_cast<OVOutlinesOutlineView *>(window->outlinesOutlineView());
    ASSERT_TRUE(list);
    OVInspectorPanelController &panel = ApplicationInspector::panel();
    panel.selectView(OVInspectorPanelController::Annotation);

    const std::shared_ptr<PDFOutline> item = master.outlineRoot()->childAtIndex(1);
    // Choosing through the selection model needs no mouse position. indexOfItem() turns the
    // outline item into the row that stands for it.
    list->selectionModel()->setCurrentIndex(list->outlinesModel()->indexOfItem(item.get()),
                                            QItemSelectionModel::ClearAndSelect);
    endTurn();
    EXPECT_EQ(panel.inspectedObject().outline, item);
    EXPECT_EQ(panel.objectIdentifierButton()->text(), QStringLiteral("Outline: ") + item->label());
    auto *annotations = qobject_cast<OVAnnotationInspectorController *>(panel.activeController());
    ASSERT_TRUE(annotations);
    // The annotation pane hosts a further controller for the kind of object inspected; for an
    // outline item it is the link controller, and the cast gives null for another kind.
    auto *link = qobject_cast<OVLinkInspectorController *>(annotations->currentSpecificController());
    ASSERT_TRUE(link);
    const QString before = link->destinationPageTextField()->text();
    EXPECT_EQ(before, QStringLiteral("2"));

    // Selecting the old text first makes the typed 5 replace the 2; otherwise the digits would be
    // joined. Return commits the entry.
    QLineEdit *pageField = link->destinationPageTextField();
    pageField->selectAll();
    QTest::keyClicks(pageField, QStringLiteral("5"));
    QTest::keyClick(pageField, Qt::Key_Return);
    endTurn();
    EXPECT_EQ(window->documentUndo().undoManager().undoActionName(), QStringLiteral("Set annotation destination"));
    ASSERT_TRUE(item->destination());
    // The field counts pages from 1 and indexForPage() from 0, so the typed 5 is index 4.
    EXPECT_EQ(master.indexForPage(item->destination()->page().get()), 4);

    // Writing the document out and parsing the bytes again proves that the new destination reaches
    // the file and not just the objects in memory.
    auto written = PDFDocument::makeWithData(master.dataRepresentation());
    ASSERT_TRUE(written && written->outlineRoot());
    const auto writtenItem = written->outlineRoot()->childAtIndex(1);
    ASSERT_TRUE(writtenItem && writtenItem->destination());
    EXPECT_EQ(written->indexForPage(writtenItem->destination()->page().get()), 4);

    window->documentUndo().undoManager().undo();
    EXPECT_EQ(link->destinationPageTextField()->text(), before);

    // Whatever was inspected meanwhile, the list taking the focus shows its
    // item again.
    panel.setInspected({});
    // Focus goes to the page view first because setFocus() on a widget that already has the focus
    // sends no focus event, and the list would then have nothing to react to.
    QApplication::setActiveWindow(window);
    window->pdfView()->setFocus();
    list->setFocus();
    EXPECT_EQ(panel.inspectedObject().outline, item);
}

// Editing the crop box must neither drop the page from the panel nor disturb the scaling and size
// read-outs beside the field.
TEST(DocumentWindowInspector, PageWhoseBoxIsEditedInTheBoxesPaneStaysShownWithItsReadOuts)
{
    EditingRun run;
    FrontDocuments front(run.controller);
    DocumentWindow *window = run.open(corpusFile("tcpdf-all-page-boxes.pdf"), "boxes.pdf");
    ASSERT_TRUE(window);
    const std::shared_ptr<OVPDFPage> page = window->documentPages().masterPDFDocument().orvelPageAtIndex(0);
    OVInspectorPanelController &panel = ApplicationInspector::panel();
    panel.selectView(OVInspectorPanelController::DisplayBoxes);
    panel.setInspectedPage(page);
    auto *boxes = qobject_cast<OVDisplayBoxesInspectorController *>(panel.activeController());
    ASSERT_TRUE(boxes);
    const QList<QLabel *> readOuts = {boxes->scalingFactorTextField(), boxes->anamorphicIndexTextField(),
                                      boxes->widthDeltaTextField(), boxes->heightDeltaTextField()};
    QStringList before;
    for (QLabel *readOut : readOuts)
        before.append(readOut->text());
    // Read-outs that were "--" from the start would also be equal afterwards, and the final
    // comparison would prove nothing.
    ASSERT_FALSE(before.contains(QStringLiteral("--"))) << before.join(' ').toStdString();
    const QRectF crop = page->boundsForBox(PDFDisplayBox::Crop);

    MetricsField *left = boxes->subBoxField(OVDisplayBoxesInspectorController::Left);
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("10"));
    QTest::keyClick(left, Qt::Key_Return);
    endTurn();

    // Makes sure the typed 10 really changed the crop box; without this, unchanged read-outs would
    // be no surprise.
    ASSERT_NE(page->boundsForBox(PDFDisplayBox::Crop), crop);
    EXPECT_EQ(panel.inspectedObject().page, page);
    QStringList after;
    for (QLabel *readOut : readOuts)
        after.append(readOut->text());
    EXPECT_EQ(after, before);
}

} // namespace
