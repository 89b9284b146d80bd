// The editing view's clipboard: cut, copy, paste, duplicate and delete of
// shapes and annotations, and paste of what other applications copied.

#include "OVPDFView.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/ObjectCommands.h"
#include "document/PDFOrvelDocumentSession.h"
#include "document/PasteboardCache.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVHtmlNesting.h"
#include "model/pages/OVFormFieldNames.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationWidget.h"
#include "platform/pdf/PDFDocument.h"
#include "storage/OVTextPagination.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSet>
#include <QTextDocument>

using Content = PasteboardCache::Content;

namespace {

// These strings double as the answers of bestPasteboardType, which paste compares to choose its
// route. The wildcard below is such an answer only; it is not a format that can be read from the
// clipboard.
const QString htmlType = QStringLiteral("text/html");
const QString plainTextType = QStringLiteral("text/plain");
const QString pdfType = QStringLiteral("application/pdf");
const QString tiffType = QStringLiteral("image/tiff");
const QString pngType = QStringLiteral("image/png");
// Any picture the platform reads: the last choice, placed like a TIFF.
const QString anyImageType = QStringLiteral("image/*");

// Where a pasted copy goes when it stays on its own page.
const QPointF pasteOffset(10, -10);

std::shared_ptr<PDFPage> sharedPage(PDFPage *page)
{
    return page ? page->shared_from_this() : nullptr;
}

// Takes the first bitmap representation that holds pixels. An image without one gives a null
// QImage, which copy takes as nothing to offer to other applications.
QImage bitmapOf(const OVImage &image)
{
    for (const OVImage::Representation &representation : image.representations())
        if (representation.kind == OVImage::Representation::Bitmap && !representation.bitmap.isNull())
            return representation.bitmap;
    return {};
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A TIFF is read directly. Otherwise the image formats are tried in the order the clipboard lists
// them until one decodes, with Qt's own image data as the last resort. The result may be null,
// which pasteImage ignores.
QImage imageOnClipboard(const QMimeData &data, const QString &type)
{
    if (type == tiffType)
        return QImage::fromData(data.data(tiffType));
    for (const QString &format : data.formats())
        if (format.startsWith(QLatin1String("image/")))
            if (const QImage image = QImage::fromData(data.data(format)); !image.isNull())
                return image;
    return qvariant_cast<QImage>(data.imageData());
}

// Of the clipboard's types: a picture Qt reads, or one of any image type.
bool offersImage(const QStringList &types)
{
    // The format name under which Qt announces image data it can convert itself.
    if (types.contains(QLatin1String("application/x-qt-image")))
        return true;
    for (const QString &format : types)
        if (format.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

} // namespace

void OVPDFView::copy()
{
    // With no active object, or in browse mode, the base class does the copying.
    if (m_viewMode == Browse || activePageObject().isNull()) {
        PDFView::copy();
        return;
    }
    Content content;
    switch (m_viewMode) {
    case Annotations: content = Content::Annotations; break;
    case Shapes: content = Content::Shapes; break;
    case AnnotationsAndShapes: content = Content::Mixed; break;
    default: return; // an area or a split line is nothing to copy
    }
    QList<PasteboardCache::Entry> entries;
    QImage lastImage;
    for (const OVSelectableObject &object : selectedObjects()) {
        if (object.shape) {
            // The content kind fixes what the entries may hold: pasteShapes dereferences the shape
            // of each entry and pasteAnnotations the annotation, without checking. Objects of the
            // other kind are therefore left out here.
            if (content == Content::Annotations)
                continue;
            auto *page = dynamic_cast<OVPDFPage *>(object.shape->page());
            // The cache gets a copy, so later edits to the original do not reach it. The source
            // page goes along to let pasteShapes tell whether it is pasting onto the same page.
            entries.append({OVSelectableObject::of(object.shape->copy()), sharedPage(page)});
            if (auto *image = dynamic_cast<OVImageShape *>(object.shape.get()))
                if (const QImage bitmap = bitmapOf(image->image()); !bitmap.isNull())
                    lastImage = bitmap;
        } else if (object.annotation && content != Content::Shapes) {
            entries.append({OVSelectableObject::of(object.annotation->copy()), sharedPage(object.annotation->page())});
        }
    }
    // Stays null when no bitmap was found; the objects are then handed over without a picture.
    QMimeData *data = nullptr;
    if (!lastImage.isNull()) {
        data = new QMimeData;
        data->setData(pngType, encoded(lastImage, "PNG"));
        data->setData(tiffType, encoded(lastImage, "TIFF"));
    }
    PasteboardCache::shared().setObjects(content, entries, data);
}

// Copying must come first, while the selection still exists. A locked shape is copied too, but
// deleteSelected leaves it in place.
void OVPDFView::cut()
{
    copy();
    deleteSelected();
}

// Takes the ordinary clipboard route, so the objects remain in the cache for a further paste and
// follow the same placement rules.
void OVPDFView::duplicate()
{
    copy();
    paste();
}

QString OVPDFView::bestPasteboardType() const
{
    // The order of the checks below is the order of preference, and an empty answer means there is
    // nothing paste can use.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    const PasteboardCache &cache = PasteboardCache::shared();
    // Read once: each question to the clipboard reads its types anew, with
    // every image format Qt knows, and the menus ask at every change.
    const QStringList types = data->formats();
    if (types.contains(htmlType))
        return htmlType;
    if (types.contains(plainTextType))
        return plainTextType;
    // Asked before PDF and TIFF, because copy can put PNG and TIFF data beside an image shape.
    // Checking those first would paste a flat picture in place of the object.
    for (const Content content : {Content::Annotations, Content::Shapes, Content::Mixed})
        if (cache.holds(content))
            return PasteboardCache::markerType(content);
    if (types.contains(pdfType))
        return pdfType;
    if (types.contains(tiffType))
        return tiffType;
    if (cache.holds(Content::Pages))
        return PasteboardCache::pagesMarkerType();
    if (offersImage(types))
        return anyImageType;
    return {};
}

void OVPDFView::paste()
{
    const std::shared_ptr<OVPDFPage> page = std::dynamic_pointer_cast<OVPDFPage>(currentPage());
    const QString type = bestPasteboardType();
    if (!page || !objectCommands() || type.isEmpty())
        return;
    // Dereferencing is possible because a non-empty type is returned only when the clipboard had
    // data.
    const QMimeData &data = *QGuiApplication::clipboard()->mimeData();
    // Text leaves before the selection is drained and the step is opened; addText opens a step of
    // its own.
    if (type == htmlType || type == plainTextType) {
        QTextDocument text;
        // The nesting is limited before Qt parses the HTML, so that deeply nested markup from
        // another application does not reach setHtml at full depth.
        if (type == htmlType)
            text.setHtml(OVHtmlWithDepthAtMost(QString::fromUtf8(data.data(htmlType)), OVMaxHtmlDepth).html);
        else
            text.setPlainText(data.text());
        addText(text);
        return;
    }
    drainSelectedObjects();
    asOneStep([&] {
        if (type == PasteboardCache::markerType(Content::Shapes))
            pasteShapes(*page);
        else if (type == PasteboardCache::markerType(Content::Annotations))
            pasteAnnotations(*page);
        else if (type == PasteboardCache::markerType(Content::Mixed))
            pasteMixed(*page);
        else if (type == PasteboardCache::pagesMarkerType())
            pastePage(*page, PasteboardCache::shared().pageCopies().value(0));
        else if (type == pdfType)
            pastePDF(*page, data.data(pdfType));
        else
            pasteImage(*page, imageOnClipboard(data, type));
    });
}

void OVPDFView::pasteShapes(OVPDFPage &page)
{
    const QList<PasteboardCache::Entry> entries = PasteboardCache::shared().objects(Content::Shapes);
    std::vector<std::shared_ptr<OVShape>> copies;
    copies.reserve(entries.size());
    for (const PasteboardCache::Entry &entry : entries) {
        // Copied once more, so the cached shape stays untouched and can be pasted again.
        const std::shared_ptr<OVShape> copy = entry.object.shape->copy();
        const QRectF bounds = entry.object.shape->bounds();
        // The source page is held weakly. If it is gone, lock gives null, which never equals the
        // target page, and the shape keeps its coordinates.
        const bool onItsPage = entry.sourcePage.lock().get() == &page;
        copy->setPage(&page);
        // On its own page a shape at (100, 200) is pasted at (110, 190), so that it does not cover
        // the original exactly; on another page it lands at (100, 200). boundsShiftedBy takes care
        // of lines.
        copy->setBounds(onItsPage ? boundsShiftedBy(entry.object, pasteOffset) : bounds);
        copies.push_back(copy);
    }
    objectCommands()->undoableAddShapesToPage(copies, std::static_pointer_cast<OVPDFPage>(page.shared_from_this()));
}

std::shared_ptr<PDFAnnotation> OVPDFView::pastedAnnotation(const PDFAnnotation &cached, OVPDFPage &page,
                                                           OVFormFieldNames &fieldNames) const
{
    const std::shared_ptr<PDFAnnotation> copy = cached.copy();
    // Annotations are offset on every paste, whether or not the page is the one they came from.
    copy->setBounds(cached.bounds().translated(pasteOffset));
    // A pasted form field gets a name of its own, since fields sharing a name count as one field
    // in a PDF.
    if (auto *widget = dynamic_cast<PDFAnnotationWidget *>(copy.get()))
        widget->setFieldName(fieldNames.takeFreeName(page));
    return copy;
}

void OVPDFView::pasteAnnotations(OVPDFPage &page)
{
    const QList<PasteboardCache::Entry> entries = PasteboardCache::shared().objects(Content::Annotations);
    const bool multiple = entries.size() > 1;
    const auto shared = std::static_pointer_cast<OVPDFPage>(page.shared_from_this());
    // One name source serves the whole paste, so that the names already handed out to earlier
    // widgets can be taken into account.
    OVFormFieldNames fieldNames(pagesContext()->masterPDFDocument());
    for (const PasteboardCache::Entry &entry : entries)
        objectCommands()->undoableAddAnnotationToPageMultiple(
            pastedAnnotation(*entry.object.annotation, page, fieldNames), shared, multiple);
}

void OVPDFView::pasteMixed(OVPDFPage &page)
{
    const QList<PasteboardCache::Entry> entries = PasteboardCache::shared().objects(Content::Mixed);
    const bool multiple = entries.size() > 1;
    const auto shared = std::static_pointer_cast<OVPDFPage>(page.shared_from_this());
    OVFormFieldNames fieldNames(pagesContext()->masterPDFDocument());
    QList<OVSelectableObject> pasted;
    for (const PasteboardCache::Entry &entry : entries) {
        if (const std::shared_ptr<OVShape> &cached = entry.object.shape) {
            const std::shared_ptr<OVShape> copy = cached->copy();
            copy->setPage(&page);
            // Unlike in pasteShapes, the source page is not consulted: mixed objects are offset on
            // any page.
            copy->setBounds(boundsShiftedBy(entry.object, pasteOffset));
            objectCommands()->undoableAddShapeToPageMultiple(copy, shared, multiple);
            pasted.append(OVSelectableObject::of(copy));
        } else if (entry.object.annotation) {
            const auto copy = pastedAnnotation(*entry.object.annotation, page, fieldNames);
            objectCommands()->undoableAddAnnotationToPageMultiple(copy, shared, multiple);
            pasted.append(OVSelectableObject::of(copy));
        }
    }
    // The page now holds new objects of both kinds, so the view changes to the mode that covers
    // both and selects exactly the pasted copies.
    setViewMode(AnnotationsAndShapes);
    setSelectedObjects(pasted);
}

QRectF OVPDFView::centredOnDisplayBox(const OVPDFPage &page, const QSizeF &size) const
{
    const QRectF box = page.boundsForBox(displayBox());
    // For a box at (0, 0) of 600 by 800 and a size of 200 by 100, the result starts at (200, 350).
    // Nothing is scaled down: a width of 700 starts at -50 and overhangs both sides equally.
    return QRectF(box.x() + box.width() / 2 - size.width() / 2, box.y() + box.height() / 2 - size.height() / 2,
                  size.width(), size.height());
}

void OVPDFView::pasteImage(OVPDFPage &page, const QImage &image)
{
    if (image.isNull())
        return;
    // The picture's own size is used directly as its size on the page.
    const OVImage picture(image);
    auto shape = std::make_shared<OVImageShape>(&page, centredOnDisplayBox(page, picture.size()), picture);
    objectCommands()->undoableAddShapeToPageMultiple(
        shape, std::static_pointer_cast<OVPDFPage>(page.shared_from_this()), false);
}

void OVPDFView::pastePage(OVPDFPage &page, const std::shared_ptr<PDFPage> &placed)
{
    if (!placed)
        return;
    // The media box sets the size of the placed page, while the centring uses the display box of
    // the page that receives it.
    const QSizeF size = placed->sizeForBox(PDFDisplayBox::Media);
    auto shape = std::make_shared<OVPDFPageShape>(&page, centredOnDisplayBox(page, size), placed);
    objectCommands()->undoableAddShapeToPageMultiple(
        shape, std::static_pointer_cast<OVPDFPage>(page.shared_from_this()), false);
}

void OVPDFView::pastePDF(OVPDFPage &page, const QByteArray &bytes)
{
    const std::shared_ptr<PDFDocument> pdf = PDFDocument::makeWithData(bytes);
    // Data that gives no document, or one without pages, adds nothing. Of a longer document, the
    // first page alone is placed.
    if (pdf && pdf->pageCount() > 0)
        pastePage(page, pdf->pageAtIndex(0));
}

void OVPDFView::addText(const QTextDocument &text)
{
    // A page pressed on and removed since is no place for it.
    const bool pressedPageShown = m_mouseDownPage && document() && document()->indexForPage(m_mouseDownPage.get()) >= 0;
    const auto page = std::dynamic_pointer_cast<OVPDFPage>(pressedPageShown ? m_mouseDownPage : currentPage());
    if (!page || !objectCommands())
        return;
    // The box takes what a page holds, laid out as text imported as pages
    // is: more would be measured again at every repaint.
    auto box = std::make_shared<OVTextBox>(page.get(), QRectF(), QTextDocument());
    // The box is created empty first, because its maximum size is needed to lay out the text.
    const QSizeF room = box->maxSize();
    // The limit of 1 asks for a single page's worth, so text beyond that is not pasted.
    const OVTextPages pages = OVTextPagesForRoom(text, room, {}, 1);
    if (pages.parts.isEmpty())
        return;
    box->setText(*pages.parts.first());
    // Measured after the text is set and before the box is placed, since centring needs the final
    // size.
    const QSizeF size = box->requiredSize(room);
    box->setBounds(centredOnDisplayBox(*page, size));
    box->setFixedSize(false);
    const UserDefaults &defaults = UserDefaults::standard();
    // Turns the box against the page: on a page rotated by 90 the box gets -90, so its text reads
    // upright.
    if (page->rotation() != 0 && defaults.boolForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded))
        box->setRotation(-float(page->rotation()));
    box->setStrokeStyle(unsigned(defaults.integerForKey(OVDefaultsKeys::DefaultTextBoxStrokeStyle)));
    box->setStrokeColor(defaults.colorForKey(OVDefaultsKeys::DefaultTextBoxBorderColor));
    box->setLineWidth(defaults.floatForKey(OVDefaultsKeys::DefaultTextBoxBorderWidth));
    setViewMode(Shapes);
    // The box is fully set up before it is added, so its style needs no undo actions of its own.
    asOneStep([&] { objectCommands()->undoableAddShapeToPageMultiple(box, page, false); });
}

void OVPDFView::deleteSelected()
{
    const QList<OVSelectableObject> selection = selectedObjects();
    if (selection.isEmpty() || !objectCommands())
        return;
    if (m_viewMode != Annotations && m_viewMode != Shapes && m_viewMode != AnnotationsAndShapes)
        return;
    const bool multiple = selection.size() > 1;
    // A reference into the session, so the assignments below change the shared setting itself; it
    // must be put back once the removals are done.
    bool &tracking = settingsContext()->session().trackAnnotationChanges;
    const bool wasTracking = tracking;
    // One page refresh at the end in place of one per annotation.
    tracking = m_viewMode == Shapes && wasTracking;
    QList<OVSelectableObject> kept = selection;
    QSet<OVPDFPage *> pagesChanged;
    asOneStep([&] {
        // Walks backwards so that undo, which runs the last registered action first, restores the
        // objects in selection order.
        for (auto it = selection.crbegin(); it != selection.crend(); ++it) {
            if (it->shape && !it->shape->isLocked() && m_viewMode != Annotations) {
                objectCommands()->undoableRemoveShapeMultiple(it->shape, multiple);
                kept.removeAll(*it);
            } else if (it->annotation && m_viewMode != Shapes) {
                // The page is noted before the removal, while the annotation still refers to it.
                // The set makes sure a page is refreshed once, however many annotations it loses.
                if (auto *page = dynamic_cast<OVPDFPage *>(it->annotation->page()))
                    pagesChanged.insert(page);
                objectCommands()->undoableRemoveAnnotationMultiple(it->annotation, multiple);
                kept.removeAll(*it);
            }
        }
    });
    // Restored before the refresh, so annotationsChangedOnPage runs with the user's setting in
    // force.
    tracking = wasTracking;
    for (OVPDFPage *page : pagesChanged)
        annotationsChangedOnPage(*page);
    // What could not be deleted, such as locked shapes, stays selected, but no object remains
    // active.
    setSelectedObjects(kept);
    setActivePageObject({});
}
