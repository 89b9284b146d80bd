/*
 * These tests copy, cut, paste and delete through the view and the system clipboard, then check
 * the page, the selection and the undo name. The view's own copies are marked on the clipboard
 * with a marker type whose bytes tell whether a paste may use them; text, pictures and PDF data go
 * in as ordinary formats. Most tests select objects with a shared helper, copy, perhaps go to
 * another page, and paste. The clipboard is shared by the whole process, so each test first puts
 * there what it needs.
 */
#include "EditingViewWindow.h"

#include "document/DocumentNotices.h"
#include "document/DocumentSignals.h"
#include "document/PasteboardCache.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QTextDocument>

namespace {

using Content = PasteboardCache::Content;

// Objects that are not an OVShape are passed over, and the bounds come in the page's own order, so
// pasted shapes are found at the end.
QList<QRectF> boundsOfShapes(const OVPDFPage &page)
{
    QList<QRectF> bounds;
    for (const auto &object : page.pageObjects())
        if (auto *shape = dynamic_cast<OVShape *>(object.get()))
            bounds.append(shape->bounds());
    return bounds;
}

// The list must not be empty, because its last entry becomes the active object. Modes used here
// are 1 for annotations, 2 for shapes and 3 for both together.
void select(OVPDFView &view, int mode, const QList<OVSelectableObject> &objects)
{
    view.setViewMode(mode);
    view.setSelectedObjects(objects);
    view.setActivePageObject(objects.last());
}

std::shared_ptr<OVImageShape> imageShape(EditingDocument &doc, const QColor &colour, const QRectF &bounds)
{
    // One flat colour means that a single pixel of a decoded picture is enough to tell which shape
    // it came from.
    QImage bitmap(4, 2, QImage::Format_RGB32);
    bitmap.fill(colour);
    auto shape = std::make_shared<OVImageShape>(doc.page().get(), bounds, OVImage(bitmap));
    doc.page()->addShape(shape);
    return shape;
}

void putOnClipboard(QMimeData *data)
{
    // The clipboard takes ownership of the data, so callers pass a new QMimeData and must not
    // delete it.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST(EditingViewClipboard, PastedShapesMoveOnlyOnTheirOwnPage)
{
    // A paste on the page of the originals moves the copies by 10 and -10, so (100, 100) becomes
    // (110, 90) and the copy does not hide the original. On another page nothing is in the way and
    // the bounds stay as they were.
    const struct {
        const char *name;
        int pastePage;
        QList<QRectF> expected;
    } cases[] = {
        {"same page", 0, {QRectF(100, 100, 50, 50), QRectF(300, 200, 20, 30), QRectF(110, 90, 50, 50),
                          QRectF(310, 190, 20, 30)}},
        {"other page", 1, {QRectF(100, 100, 50, 50), QRectF(300, 200, 20, 30)}},
    };
    for (const auto &c : cases) {
        EditingViewWindow window;
        auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
        auto b = window.doc.addShape(QRectF(300, 200, 20, 30));
        select(window.view, 2, {of(a), of(b)});
        window.view.copy();
        window.view.goToPage(window.doc.page(c.pastePage));
        window.view.paste();
        EXPECT_EQ(boundsOfShapes(*window.doc.page(c.pastePage)), c.expected) << c.name;
        EXPECT_EQ(window.doc.undoManager().undoActionName(), "Add objects") << c.name;
        window.doc.undoManager().undo();
        // One undo takes away both copies: page 0 goes back to its two originals and page 1 to
        // being empty.
        EXPECT_EQ(window.doc.page(c.pastePage)->pageObjects().size(), c.pastePage == 0 ? 2u : 0u) << c.name;
    }
}

TEST(EditingViewClipboard, PastedLineMovesBothEnds)
{
    EditingViewWindow window;
    auto line = window.doc.addLine({50, 0}, {80, 30});
    select(window.view, 2, {of(line)});
    window.view.copy();
    window.view.paste();
    // Line bounds hold the start and the end point, so all four numbers shift: (50, 0) to (60,
    // -10), and (80, 30) to (90, 20).
    EXPECT_EQ(boundsOfShapes(*window.doc.page()).last(), QRectF(60, -10, 90, 20));
}

TEST(EditingViewClipboard, PastedFormFieldsTakeTheFirstFreeNames)
{
    // A new name is the page number, a dash and a number that starts at the count of annotations
    // on the page, here 4. With 2-4 and 2-6 taken, the first field skips to 2-5 and the second
    // goes on past 2-6 to 2-7.
    const struct {
        const char *name;
        QStringList namesInUse;
        QStringList expected;
    } cases[] = {
        {"page number and count", {}, {"2-4", "2-5"}},
        {"a name in use is skipped", {"2-4", "2-6"}, {"2-5", "2-7"}},
    };
    for (const auto &c : cases) {
        EditingViewWindow window;
        QList<OVSelectableObject> widgets;
        for (const char *name : {"first", "second"}) {
            auto widget = std::make_shared<PDFAnnotationTextWidget>(QRectF(100, 100, 80, 20));
            widget->setFieldName(QString::fromLatin1(name));
            window.doc.page(0)->addAnnotation(widget);
            widgets.append(of(std::shared_ptr<PDFAnnotation>(widget)));
        }
        // Four fields on the target page make the numbering start at 4. Those without a name from
        // the table get one such as f2, which cannot clash with the pasted names.
        for (int i = 0; i < 4; ++i) {
            auto other = std::make_shared<PDFAnnotationTextWidget>(QRectF(10, 10 + 30 * i, 80, 20));
            other->setFieldName(i < c.namesInUse.size() ? c.namesInUse[i] : QStringLiteral("f%1").arg(i));
            window.doc.page(1)->addAnnotation(other);
        }
        select(window.view, 1, widgets);
        window.view.copy();
        window.view.goToPage(window.doc.page(1));
        window.view.paste();
        QStringList pasted;
        // The first four annotations are the ones already there, so the rest are the pasted ones
        // in paste order.
        for (const auto &annotation : window.doc.page(1)->annotations().mid(4))
            pasted.append(static_cast<PDFAnnotationWidget &>(*annotation).fieldName());
        EXPECT_EQ(pasted, c.expected) << c.name;
        // Annotations are shifted by 10 and -10 even on another page, unlike shapes pasted in mode
        // 2.
        EXPECT_EQ(window.doc.page(1)->annotations().last()->bounds(), QRectF(110, 90, 80, 20)) << c.name;
        EXPECT_EQ(window.view.selectedObjects().size(), 2) << c.name;
    }
}

TEST(EditingViewClipboard, CopyDeclaresTheMarkerOfTheModeAndTheLastPicture)
{
    EditingViewWindow window;
    auto square = window.doc.addSquare(QRectF(10, 10, 20, 20));
    auto red = imageShape(window.doc, Qt::red, QRectF(100, 100, 40, 20));
    auto blue = imageShape(window.doc, Qt::blue, QRectF(200, 100, 40, 20));
    auto box = window.doc.addShape(QRectF(300, 300, 10, 10));

    select(window.view, 1, {of(square)});
    window.view.copy();
    // Copied annotations bring no picture, so the marker is the one format on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(),
              QStringList{PasteboardCache::markerType(Content::Annotations)});

    // The plain box is last and active but has no picture, so the picture offered has to come from
    // the blue shape, the last in the selection that has one.
    select(window.view, 2, {of(red), of(blue), of(box)});
    window.view.copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QStringList formats = data->formats();
    // Sorting makes the comparison independent of the order in which the formats were added. The
    // expected list must be in sorted order too.
    formats.sort();
    EXPECT_EQ(formats, (QStringList{PasteboardCache::markerType(Content::Shapes), "image/png", "image/tiff"}));
    EXPECT_EQ(QImage::fromData(data->data("image/tiff")).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(QImage::fromData(data->data("image/png")).pixelColor(0, 0), QColor(Qt::blue));
}

TEST(EditingViewClipboard, CopyOfAnAreaOrASplitLineLeavesTheClipboard)
{
    // In these two modes copy does nothing even with a shape selected and active, so the text put
    // there beforehand survives.
    for (const int mode : {4, 5}) {
        EditingViewWindow window;
        auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        select(window.view, mode, {of(a)});
        window.view.setActivePageObject(of(a));
        window.view.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept") << mode;
    }
}

TEST(EditingViewClipboard, BestTypeFollowsThePreferenceAndTrustsOnlyItsOwnMarker)
{
    EditingViewWindow window;
    auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
    select(window.view, 2, {of(a)});
    window.view.copy();
    // The bytes are taken from a real copy, because the cases below need a marker that the view
    // accepts. They are kept by value, since the clipboard's contents are replaced in each case.
    const QByteArray marker = QGuiApplication::clipboard()->mimeData()->data(PasteboardCache::markerType(Content::Shapes));
    const QString shapes = PasteboardCache::markerType(Content::Shapes);

    const struct {
        const char *name;
        QList<std::pair<QString, QByteArray>> formats;
        QString expected;
    } cases[] = {
        {"text wins over shapes", {{"text/plain", "Hello"}, {shapes, marker}}, "text/plain"},
        {"html before plain text", {{"text/plain", "Hello"}, {"text/html", "<b>Hello</b>"}}, "text/html"},
        {"own marker", {{shapes, marker}, {"image/tiff", "x"}}, shapes},
        {"another process's marker", {{shapes, "another:1"}}, QString()},
        {"an older copy's marker", {{shapes, marker.left(marker.lastIndexOf(':')) + ":0"}}, QString()},
        {"a marker of other content", {{PasteboardCache::markerType(Content::Mixed), marker}}, QString()},
        {"PDF before TIFF", {{"image/tiff", "x"}, {"application/pdf", "x"}}, "application/pdf"},
        {"any picture last", {{"image/png", "x"}}, "image/*"},
        {"nothing known", {{"application/octet-stream", "x"}}, QString()},
    };
    for (const auto &c : cases) {
        auto *data = new QMimeData;
        for (const auto &[format, bytes] : c.formats)
            data->setData(format, bytes);
        putOnClipboard(data);
        EXPECT_EQ(window.view.bestPasteboardType(), c.expected) << c.name;
    }
}

TEST(EditingViewClipboard, NothingPasteableLeavesPageAndSelection)
{
    EditingViewWindow window;
    auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
    select(window.view, 2, {of(a)});
    // This fills the view's own copy cache, so there is something that a paste could wrongly use.
    // The markers below do not match it, and the paste must leave page and selection alone.
    window.view.copy();
    for (const QByteArray &marker : {QByteArray("another:1"), QByteArray()}) {
        auto *data = new QMimeData;
        data->setData(PasteboardCache::markerType(Content::Shapes), marker);
        data->setData(PasteboardCache::pagesMarkerType(), marker);
        putOnClipboard(data);
        window.view.paste();
        EXPECT_EQ(window.doc.page()->pageObjects().size(), 1u);
        EXPECT_EQ(window.view.selectedObjects(), QList<OVSelectableObject>{of(a)});
    }
}

TEST(EditingViewClipboard, PicturesAndPDFPagesAreCentredOnTheShownBox)
{
    EditingViewWindow window;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    auto *data = new QMimeData;
    data->setImageData(picture);
    putOnClipboard(data);
    window.view.paste();
    ASSERT_EQ(window.doc.page()->pageObjects().size(), 1u);
    auto image = std::dynamic_pointer_cast<OVImageShape>(window.doc.page()->pageObjects().last());
    ASSERT_TRUE(image);
    // The page is 612 by 792 with its centre at (306, 396). One pixel counts as one unit, so a
    // picture of 200 by 100 starts at 306 - 100 = 206 and 396 - 50 = 346.
    EXPECT_EQ(image->bounds(), QRectF(206, 346, 200, 100));
    EXPECT_EQ(window.doc.undoManager().undoActionName(), "Add Image");

    data = new QMimeData;
    data->setData("application/pdf", PDFFixtures::textPDF(3, QSizeF(300, 400)));
    putOnClipboard(data);
    window.view.paste();
    auto placed = std::dynamic_pointer_cast<OVPDFPageShape>(window.doc.page()->pageObjects().last());
    ASSERT_TRUE(placed);
    // The placed page keeps its size of 300 by 400, which gives 306 - 150 = 156 and 396 - 200 =
    // 196.
    EXPECT_EQ(placed->bounds(), QRectF(156, 196, 300, 400));
}

TEST(EditingViewClipboard, PastedTextGoesInATextBoxOnThePressedPageOrTheCurrentOne)
{
    EditingViewWindow window;
    QGuiApplication::clipboard()->setText(QStringLiteral("Hello"));
    window.view.goToPage(window.doc.page(1));
    // With no press to go by, the box lands in the centre of the current page, which is page index
    // 1 here.
    window.view.paste(); // before any press
    ASSERT_EQ(window.doc.page(1)->pageObjects().size(), 1u);
    auto box = std::dynamic_pointer_cast<OVTextBox>(window.doc.page(1)->pageObjects().last());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->bounds().center(), QPointF(306, 396));
    // The paste also switches the view to mode 2, where the new box can be edited as a shape.
    EXPECT_EQ(window.view.viewMode(), 2);
    EXPECT_EQ(window.doc.undoManager().undoActionName(), "Add Text Box");
}

TEST(EditingViewClipboard, PastedTextTakesWhatAPageHoldsHoweverDeepOrLongItIs)
{
    // The two inputs strain different things: the first is nested 50,000 levels deep, which code
    // that recurses per level could not survive, and the second gives the layout no place to break
    // the line. Both hold far more text than a page does.
    const struct {
        const char *what;
        const char *type;
        QByteArray data;
    } cases[] = {
        {"50 000 nested divs", "text/html", QByteArray("<div>word ").repeated(50000) + QByteArray("</div>").repeated(50000)},
        {"one line of 1.5 MB", "text/plain", QByteArray("word").repeated(375000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EditingViewWindow window;
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(c.type), c.data);
        putOnClipboard(data);
        window.view.paste();
        ASSERT_EQ(window.doc.page(0)->pageObjects().size(), 1u);
        auto box = std::dynamic_pointer_cast<OVTextBox>(window.doc.page(0)->pageObjects().last());
        ASSERT_TRUE(box);
        // The text is cut at its end, so its beginning must still be there.
        EXPECT_TRUE(box->text().toPlainText().startsWith(QStringLiteral("word")));
        // A letter page holds a few thousand characters of the default text.
        EXPECT_LT(box->text().characterCount(), 20000);
        EXPECT_TRUE(QRectF(0, 0, 612, 792).contains(box->bounds())) << box->bounds().width();
    }
}

TEST(EditingViewClipboard, MixedPasteSelectsEverythingPastedInModeThree)
{
    EditingViewWindow window;
    auto line = window.doc.addLine({50, 0}, {80, 30});
    auto square = window.doc.addSquare(QRectF(10, 10, 20, 20));
    // Mode 3 lets a shape and an annotation be selected and copied together.
    select(window.view, 3, {of(line), of(square)});
    window.view.copy();
    window.view.goToPage(window.doc.page(1));
    window.view.paste();
    EXPECT_EQ(window.view.viewMode(), 3);
    ASSERT_EQ(window.view.selectedObjects().size(), 2);
    // In a mixed paste the shape is shifted by 10 and -10 even though the page is another one. In
    // the selection it comes before the annotation.
    EXPECT_EQ(window.view.selectedObjects()[0].shape->bounds(), QRectF(60, -10, 90, 20));
    EXPECT_EQ(window.view.selectedObjects()[1].annotation->bounds(), QRectF(20, 0, 20, 20));
}

TEST(EditingViewClipboard, PastedShapesAreSelectedAsTheModeKeepsItsSelectionAndEachIsAnnouncedOnce)
{
    const struct {
        int mode;
        int selected; // the last pasted shape, or every one where the mode keeps a selection
    } cases[] = {{2, 1}, {3, 3}};
    for (const auto &c : cases) {
        EditingViewWindow window;
        auto a = window.doc.addShape(QRectF(100, 100, 50, 50));
        auto b = window.doc.addShape(QRectF(300, 200, 20, 30));
        auto line = window.doc.addLine({50, 0}, {80, 30});
        select(window.view, 2, {of(a), of(b), of(line)});
        window.view.copy();
        // Selecting just two shapes after copying three shows that the selection after the paste
        // comes from the pasted shapes and not from what was selected before.
        select(window.view, c.mode, {of(a), of(b)});
        // The spy starts after the last selection, so it counts signals from the paste alone.
        const QSignalSpy changes(&window.doc.held.notices().documentSignals(),
                                 &DocumentSignals::objectAttributesChanged);
        window.view.paste();
        QList<const void *> announced;
        for (const QList<QVariant> &change : changes)
            announced.append(change.at(0).value<std::shared_ptr<OVShape>>().get());
        // This is a reference to the page's own list, so the size checked after the undo is the
        // current one.
        const OVPageObjectList &objects = window.doc.page()->pageObjects();
        ASSERT_EQ(objects.size(), 6) << c.mode;
        QList<const void *> pasted;
        // Entries 0 to 2 are the originals. The cast to OVShape matters because the addresses are
        // compared as void pointers, and the signal's pointers are taken from OVShape as well.
        for (int i = 3; i < 6; ++i)
            pasted.append(dynamic_cast<OVShape *>(objects[i].get()));
        // The sets show that the right shapes were announced in whatever order; the count of 3
        // after it rules out announcing one of them twice.
        EXPECT_EQ(QSet<const void *>(announced.cbegin(), announced.cend()),
                  QSet<const void *>(pasted.cbegin(), pasted.cend())) << c.mode;
        EXPECT_EQ(announced.size(), 3) << c.mode;
        EXPECT_EQ(window.view.selectedObjects().size(), c.selected) << c.mode;
        EXPECT_EQ(window.view.activePageObject().shape.get(), pasted.last()) << c.mode;
        EXPECT_EQ(window.doc.undoManager().undoActionName(), "Add objects") << c.mode;
        window.doc.undoManager().undo();
        EXPECT_EQ(objects.size(), 3) << c.mode;
    }
}

TEST(EditingViewClipboard, DeleteKeepsLockedShapesSelected)
{
    for (const int mode : {2, 3}) {
        EditingViewWindow window;
        auto locked = window.doc.addShape(QRectF(100, 100, 50, 50));
        locked->setLocked(true);
        auto loose = window.doc.addShape(QRectF(200, 100, 50, 50));
        select(window.view, mode, {of(locked), of(loose)});
        window.view.deleteSelected();
        EXPECT_EQ(boundsOfShapes(*window.doc.page()), QList<QRectF>{QRectF(100, 100, 50, 50)}) << mode;
        EXPECT_EQ(window.view.selectedObjects(), QList<OVSelectableObject>{of(locked)}) << mode;
        // The loose shape was the active one, as the last selected. Once it is deleted nothing is
        // active, even though the locked shape stays selected.
        EXPECT_TRUE(window.view.activePageObject().isNull()) << mode;
        EXPECT_EQ(window.doc.undoManager().undoActionName(), "Remove objects") << mode;
    }
}

TEST(EditingViewClipboard, CutOfAnnotationsIsOneStepUndone)
{
    EditingViewWindow window;
    auto a = window.doc.addSquare(QRectF(10, 10, 20, 20));
    auto b = window.doc.addSquare(QRectF(40, 10, 20, 20));
    select(window.view, 1, {of(a), of(b)});
    window.view.cut();
    EXPECT_TRUE(window.doc.page()->annotations().isEmpty());
    EXPECT_EQ(window.doc.undoManager().undoActionName(), "Remove annotations");
    window.doc.undoManager().undo();
    EXPECT_EQ(window.doc.page()->annotations(), (QList<std::shared_ptr<PDFAnnotation>>{a, b}));
    // Undoing the cut does not empty the clipboard, so the two restored annotations are joined by
    // two pasted ones.
    window.view.paste();
    EXPECT_EQ(window.doc.page()->annotations().size(), 4);
}
