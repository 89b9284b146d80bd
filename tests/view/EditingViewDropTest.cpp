/*
 * Checks how files dropped on the editing view become page objects. DroppedFiles writes samples to
 * a temporary folder, and the tests either hand their paths to addFiles with a page point or send
 * drag events through sendDrop, which also shows whether the view accepts them. The results are
 * read back as bounds, rotation and undo names, since a whole drop has to be one undo step. The
 * last test swaps in an imposed document, over which the same file must be refused.
 */
#include "EditingViewWindow.h"

#include "document/DocumentImposition.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Files to drop: a three-page PDF, two pictures, a text file, and a folder
// holding a picture and the text.
struct DroppedFiles {
    DroppedFiles()
    {
        pdf = writeTestFile(dir, QStringLiteral("three.pdf"), PDFFixtures::textPDF(3, QSizeF(612, 792)));
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        small = dir.filePath(QStringLiteral("small.png"));
        picture.save(small);
        large = dir.filePath(QStringLiteral("large.png"));
        picture.scaled(200, 100).save(large);
        text = writeTestFile(dir, QStringLiteral("note.txt"), "Dropped words");
        // The folder has to exist before the picture is saved in it, since QImage::save creates no
        // directories.
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        folder = dir.filePath(QStringLiteral("folder"));
        picture.save(QDir(folder).filePath(QStringLiteral("a.png")));
        writeTestFile(dir, QStringLiteral("folder/b.txt"), "More words");
    }

    // Removes the files when it is destroyed, so a DroppedFiles has to outlive the use of its
    // paths.
    QTemporaryDir dir;
    QString pdf, small, large, text, folder;
};

QList<QRectF> boundsOfShapes(const OVPDFPage &page)
{
    // The rectangles come in the page's own order of objects, so comparing the list also checks
    // the order in which the files were placed.
    QList<QRectF> bounds;
    for (const auto &object : page.pageObjects())
        bounds.append(std::dynamic_pointer_cast<OVShape>(object)->bounds());
    return bounds;
}

// Drags the files into the view and then over (DragMove) or onto (Drop)
// view point at; true when the view took them there.
bool sendDrop(OVPDFView &view, QEvent::Type type, const QPoint &at, const QStringList &paths)
{
    // The events hold a plain pointer to this local data, which works because sendEvent returns
    // after the event has been handled.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // A drag has to enter before it can move or drop, as in the sequence Qt delivers.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    if (type == QEvent::DragMove) {
        QDragMoveEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    }
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
    return event.isAccepted();
}

} // namespace

TEST(EditingViewDrop, EachKindOfFileBecomesItsObjectAsOneNamedStep)
{
    DroppedFiles files;
    // The page is 612 by 792 and files are centred on (300, 400), so the PDF page begins at (300 -
    // 306, 400 - 396) = (-6, 4) and may stick out over the edge. Text ignores the point and fills
    // the margins instead: 612 - 72 = 540 by 792 - 72 = 720.
    const struct {
        const char *name;
        QStringList paths;
        QList<QRectF> bounds;
        const char *undoName;
    } cases[] = {
        {"a PDF's first page centred", {files.pdf}, {QRectF(-6, 4, 612, 792)}, "Add PDF Page"},
        // The files are placed from the last named to the first.
        {"two pictures centred", {files.small, files.large}, {QRectF(200, 350, 200, 100), QRectF(260, 380, 80, 40)},
         "Add objects"},
        {"text within the margins", {files.text}, {QRectF(36, 36, 540, 720)}, "Add Text Box"},
        {"a folder's files", {files.folder}, {QRectF(260, 380, 80, 40), QRectF(36, 36, 540, 720)}, "Add objects"},
    };
    for (const auto &c : cases) {
        EditingViewWindow window;
        // The rectangle serves as four margins of 36, not as a position and size. Page index 0
        // takes the odd set; index 1, in a later test, takes the even one.
        window.doc.held.settings().settings().sheetMarginsOdd = QRectF(36, 36, 36, 36);
        EXPECT_TRUE(window.view.addFiles(c.paths, window.doc.page(0), QPointF(300, 400))) << c.name;
        EXPECT_EQ(boundsOfShapes(*window.doc.page(0)), c.bounds) << c.name;
        EXPECT_EQ(window.doc.undoManager().undoActionName(), QString::fromLatin1(c.undoName)) << c.name;
        window.doc.undoManager().undo();
        EXPECT_TRUE(window.doc.page(0)->pageObjects().empty()) << c.name;
    }
}

TEST(EditingViewDrop, NothingReadableIsNoDropAndNoStep)
{
    DroppedFiles files;
    EditingViewWindow window;
    const QString missing = files.dir.filePath(QStringLiteral("gone.png"));
    EXPECT_FALSE(window.view.addFiles({missing}, window.doc.page(0), QPointF(300, 400)));
    EXPECT_FALSE(window.doc.undoManager().canUndo());
    EXPECT_FALSE(sendDrop(window.view, QEvent::Drop, window.at(QPointF(300, 400)), {missing}));
    // What can be read still comes when another file cannot.
    EXPECT_TRUE(window.view.addFiles({missing, files.small}, window.doc.page(0), QPointF(300, 400)));
    EXPECT_EQ(window.doc.page(0)->pageObjects().size(), 1);
}

TEST(EditingViewDrop, OnATurnedPageTheObjectStandsUprightWithinTheSameStep)
{
    DroppedFiles files;
    UserDefaults &defaults = UserDefaults::standard();
    // The setting is shared with other tests in the process, so the old value is kept here and
    // written back on the last line.
    const QVariant before = defaults.objectForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded);
    defaults.setObjectForKey(true, OVDefaultsKeys::UnrotateObjectsWhenAdded);
    EditingViewWindow window;
    window.doc.page(1)->setRotation(90);
    ASSERT_TRUE(window.view.addFiles({files.small}, window.doc.page(1), QPointF(300, 400)));
    ASSERT_EQ(window.doc.page(1)->pageObjects().size(), 1);
    const auto shape = std::dynamic_pointer_cast<OVShape>(window.doc.page(1)->pageObjects().front());
    EXPECT_EQ(shape->rotation(), -90);
    UndoManager &undo = window.doc.undoManager();
    undo.undo();
    EXPECT_TRUE(window.doc.page(1)->pageObjects().empty());
    // The upright turn belongs to the step that added the shape; as a second step it would still
    // be here to undo.
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_EQ(shape->rotation(), -90);

    // Text stood upright still fills the frame the margins leave.
    window.doc.held.settings().settings().sheetMarginsEven = QRectF(36, 36, 36, 36);
    ASSERT_TRUE(window.view.addFiles({files.text}, window.doc.page(1), QPointF(300, 400)));
    const auto box = std::dynamic_pointer_cast<OVTextBox>(window.doc.page(1)->pageObjects().back());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->rotation(), -90);
    // Turned by -90, the box itself has to be 720 wide and 540 high to cover 540 by 720 on the
    // page, so the check is on the rotated bounds. The tolerance allows for rounding in the
    // rotation.
    const QRectF covered = box->rotatedBounds();
    const QRectF frame(36, 36, 540, 720);
    EXPECT_NEAR(covered.left(), frame.left(), 0.01);
    EXPECT_NEAR(covered.top(), frame.top(), 0.01);
    EXPECT_NEAR(covered.right(), frame.right(), 0.01);
    EXPECT_NEAR(covered.bottom(), frame.bottom(), 0.01);
    defaults.setObjectForKey(before, OVDefaultsKeys::UnrotateObjectsWhenAdded);
}

// A PDF whose page is turned keeps its shape: placed as it shows, not
// squeezed into the size of its unturned box.
TEST(EditingViewDrop, APlacedTurnedPageKeepsItsAspect)
{
    QTemporaryDir dir;
    const QString turned = writeTestFile(
        dir, QStringLiteral("turned.pdf"),
        PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500] /Rotate 90 /Contents 4 0 R >>",
                             PDFFixtures::stream("0 g 100 100 50 50 re f")}));
    EditingViewWindow window;
    ASSERT_TRUE(window.view.addFiles({turned}, window.doc.page(0), QPointF(300, 400)));
    ASSERT_EQ(window.doc.page(0)->pageObjects().size(), 1);
    const auto placed = std::dynamic_pointer_cast<OVPDFPageShape>(window.doc.page(0)->pageObjects().front());
    ASSERT_TRUE(placed);
    // The 300 by 500 page shows as 500 by 300 after its quarter turn, and centred on (300, 400)
    // that begins at (50, 250).
    EXPECT_EQ(placed->bounds(), QRectF(50, 250, 500, 300));
    // The square drawn as a square.
    const QRectF square = placed->pageTransform().mapRect(
        placed->pdfPage()->transformForBox(PDFDisplayBox::Media).mapRect(QRectF(100, 100, 50, 50)));
    EXPECT_DOUBLE_EQ(square.width(), 50);
    EXPECT_DOUBLE_EQ(square.height(), 50);
}

TEST(EditingViewDrop, FilesAreTakenOnAPageOnlyAndNeverOverSheets)
{
    DroppedFiles files;
    EditingViewWindow window;
    EXPECT_TRUE(sendDrop(window.view, QEvent::DragMove, window.at(QPointF(300, 400)), {files.small}));
    EXPECT_FALSE(sendDrop(window.view, QEvent::DragMove, window.at(QPointF(-40, 400)), {files.small}));
    EXPECT_FALSE(sendDrop(window.view, QEvent::Drop, window.at(QPointF(-40, 400)), {files.small}));
    EXPECT_TRUE(window.doc.page(0)->pageObjects().empty());
    EXPECT_TRUE(sendDrop(window.view, QEvent::Drop, window.at(QPointF(300, 400)), {files.small}));
    ASSERT_EQ(window.doc.page(0)->pageObjects().size(), 1);
    // Centred on the pixel dropped on.
    const QRectF dropped = std::dynamic_pointer_cast<OVShape>(window.doc.page(0)->pageObjects().front())->bounds();
    EXPECT_EQ(dropped.size(), QSizeF(80, 40));
    // A drop carries whole view pixels, so the centre can miss the page point by a fraction.
    EXPECT_LT(QLineF(dropped.center(), QPointF(300, 400)).length(), 1);

    TestDefaults test;
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("Two up"), 1, 2)};
    HeldOrvelDocument imposed(test.defaults, &imposer);
    OVPDFDocument &master = imposed.pages().masterPDFDocument();
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(2, QSizeF(612, 792))));
    window.view.setMasterDocument(&imposed.parts());
    ASSERT_TRUE(imposed.imposition().setImpositionMode(1));
    window.view.setDocument(&master);
    const QPoint onPage = window.view.convertPointFromPage(QPointF(300, 400), master.pageAtIndex(0).get()).toPoint();
    // With imposition on, the same file and page point that were taken above must be refused.
    EXPECT_FALSE(sendDrop(window.view, QEvent::DragMove, onPage, {files.small}));
    EXPECT_FALSE(sendDrop(window.view, QEvent::Drop, onPage, {files.small}));
    EXPECT_TRUE(master.orvelPageAtIndex(0)->pageObjects().empty());
    // The imposed document goes out of scope before the window does, so the view is given the
    // window's own parts again first.
    window.view.setMasterDocument(&window.doc.held.parts());
}
