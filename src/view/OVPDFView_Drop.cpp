// Files dropped on a page of the editing view become objects on it.

#include "OVPDFView.h"

#include "document/DocumentImposition.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/ObjectCommands.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "foundation/NSFileManager_Extensions.h"
#include "foundation/OVContentHelpers.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVRectFunctions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Turns local files dragged onto the view into shapes on the page under the pointer. Entering and
// moving decide whether the drag is welcome; dropEvent tests again for itself and hands the paths
// to addFiles with the point in page space. addFiles loads each file, chooses a shape by the kind
// of content and adds it through the object commands, inside one undo group. PDF pages and images
// are centred on the drop point, while text takes the page's margin frame and ignores the point.
QRectF centredOn(const QPointF &point, const QSizeF &size)
{
    // A size of 200 by 100 at (300, 400) gives a corner of (200, 350).
    return QRectF(point.x() - size.width() / 2, point.y() - size.height() / 2, size.width(), size.height());
}

// The page's media box less the document's sheet margins (left, bottom,
// right and top in the rectangle's x, y, width and height), within the box
// the page shows.
QRectF textFrameOn(const OVPDFPage &page, const QRectF &margins)
{
    // Width and height lose both margins of their axis: a media box of 600 by 800 at the origin
    // with margins (50, 40, 30, 20) leaves (50, 40, 520, 740).
    const QRectF media = page.boundsForBox(PDFDisplayBox::Media);
    const QRectF inside(media.x() + margins.x(), media.y() + margins.y(),
                        media.width() - (margins.x() + margins.width()),
                        media.height() - (margins.y() + margins.height()));
    return inside.intersected(page.boundsForBox(page.effectiveDisplayBox()));
}

std::unique_ptr<QTextDocument> textOf(const OVLoadedContent &content)
{
    auto text = std::make_unique<QTextDocument>();
    // Null, not empty, marks content without plain text: an empty string still takes this branch
    // and gives an empty document.
    if (!content.plainText().isNull())
        text->setPlainText(content.plainText());
    else
        QTextCursor(text.get()).insertFragment(content.attributedString());
    return text;
}

} // namespace

bool OVPDFView::acceptsDropsNow() const
{
    // The documents are compared by address, so drops are taken only while the view shows the
    // master document itself.
    return imposition() && imposition()->impositionMode() == 0 && document() == &pagesContext()->masterPDFDocument();
}

void OVPDFView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDropsNow() && (event->possibleActions() & Qt::CopyAction)
        && !OV_localFilesOfDrag(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void OVPDFView::dragMoveEvent(QDragMoveEvent *event)
{
    // Between pages there is nowhere to put what is dropped.
    if (acceptsDropsNow() && orvelPage(pageForPoint(event->position(), false)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void OVPDFView::dropEvent(QDropEvent *event)
{
    // Refused drops leave the page null, so the cast below yields null and the event is ignored.
    // The cast also turns away pages that are not OVPDFPage.
    const std::shared_ptr<PDFPage> page = acceptsDropsNow() ? pageForPoint(event->position(), false) : nullptr;
    const auto orvel = std::dynamic_pointer_cast<OVPDFPage>(page);
    const QStringList paths = OV_localFilesOfDrag(event->mimeData());
    // addFiles stands last because converting the point needs a page; its result makes a drop that
    // added nothing an ignored one.
    if (orvel && !paths.isEmpty() && addFiles(paths, orvel, convertPointToPage(event->position(), page.get())))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool OVPDFView::addFiles(const QStringList &paths, const std::shared_ptr<OVPDFPage> &page, const QPointF &point)
{
    if (!objectCommands() || !page)
        return false;
    const QStringList files = OV_pathsToFilePaths(paths);
    drainSelectedObjects();
    const PDFOrvelDocumentSettings &settings = settingsContext()->settings();
    const int index = document() ? document()->indexForPage(page.get()) : 0;
    // Indexes start at 0, so index 0 is page 1 and takes the odd margins, while index 3 is page 4
    // and takes the even ones.
    const QRectF margins = index % 2 == 0 ? settings.sheetMarginsOdd : settings.sheetMarginsEven;
    const bool multiple = files.size() > 1;
    // Standing the object upright on a turned page is part of adding it.
    const bool unrotate = page->rotation() != 0
                          && UserDefaults::standard().boolForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded);
    bool added = false;
    // Without an undo context asOneStep never runs the lambda, so added stays false.
    asOneStep([&] {
        for (const QString &file : files) {
            const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(file));
            std::shared_ptr<OVShape> shape;
            switch (content.kind()) {
            case OVLoadedContent::Kind::PDFDocument:
                // Only the first page becomes a shape; data that makes no document, or one without
                // pages, leaves shape null.
                if (const std::shared_ptr<PDFDocument> pdf = PDFDocument::makeWithData(content.data());
                    pdf && pdf->pageCount() > 0) {
                    const std::shared_ptr<PDFPage> first = pdf->pageAtIndex(0);
                    const QSizeF size = first->sizeForBox(PDFDisplayBox::Media);
                    shape = std::make_shared<OVPDFPageShape>(page.get(), centredOn(point, size), first);
                }
                break;
            case OVLoadedContent::Kind::Image: {
                const OVImage image(content.image());
                shape = std::make_shared<OVImageShape>(page.get(), centredOn(point, image.size()), image);
                break;
            }
            case OVLoadedContent::Kind::AttributedString: {
                // Turned upright on a page turned a quarter, the box still
                // fills the frame.
                const QRectF frame = textFrameOn(*page, margins);
                // 90 and 270 leave a remainder and need the swap, 180 does not: a frame of 500 by
                // 700 becomes 700 by 500, which covers the original again once turned.
                const bool across = unrotate && page->rotation() % 180 != 0;
                shape = std::make_shared<OVTextBox>(page.get(), across ? OVRectTransposedAboutCentre(frame) : frame,
                                                    *textOf(content));
                break;
            }
            default: break;
            }
            // A file that yields no shape is passed over without stopping the others.
            if (!shape)
                continue;
            // The opposite angle cancels the page's, -90 on a page turned by 90. It is set before
            // the add, so the command receives the shape already turned.
            if (unrotate)
                shape->setRotation(-float(page->rotation()));
            objectCommands()->undoableAddShapeToPageMultiple(shape, page, multiple);
            added = true;
        }
    });
    return added;
}
