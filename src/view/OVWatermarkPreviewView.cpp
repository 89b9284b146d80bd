/*
 * Turns drags into watermarks and draws pages with everything the document puts on them. A drag is
 * judged twice: on entry only by the types of its files or the presence of text, and on the drop
 * by whether the files really load. What results goes to the controller's list, built with the
 * master document. In both steps files win over text when a drag offers both.
 */
#include "OVWatermarkPreviewView.h"

#include "model/pages/OVPDFPage.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkListController.h"
#include "foundation/NSFileManager_Extensions.h"
#include "platform/core/NotificationCenter.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

namespace {

// What a watermark can be made of: images, PDF, text and source files.
QStringList acceptedTypes()
{
    QStringList types{"pdf", "txt", "text", "rtf", "rtfd", "html", "htm", "doc", "docx", "odt",
                      "h",   "c",   "m",    "mm",  "cp",   "plist", "csv", "strings"};
    // The image formats come from Qt's installed plugins, so the accepted list can differ between
    // machines.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        types.append(QString::fromLatin1(format));
    return types;
}

QTextDocumentFragment droppedText(const QMimeData *data)
{
    // HTML is asked for first, as a drag of rich text often offers plain text too, which would
    // lose the formatting.
    if (data->hasHtml())
        return QTextDocumentFragment::fromHtml(data->html());
    return QTextDocumentFragment::fromPlainText(data->text());
}

} // namespace

OVWatermarkPreviewView::OVWatermarkPreviewView(QWidget *parent) : PDFView(parent)
{
    setAcceptDrops(true);
    // The callback captures this, so the observer is kept in a member and must not outlive the
    // view.
    m_reloads = NotificationCenter::defaultCenter().observe(OVWatermarkReloadedNotification, nullptr,
                                                            [this](const Notification &) { viewport()->update(); });
}

bool OVWatermarkPreviewView::acceptsFiles(const QStringList &paths)
{
    const QStringList types = acceptedTypes();
    const QStringList files = OV_pathsToFilePaths(paths);
    // One suitable file is enough, since the drop skips those that don't load; an empty list is
    // refused.
    return std::any_of(files.begin(), files.end(),
                       [&](const QString &file) { return OV_fileIsValidForTypes(file, types); });
}

void OVWatermarkPreviewView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // A drag that began in this view is refused, so the preview can't feed itself.
    const bool accepted =
        event->source() != this
        && (data->hasUrls() ? acceptsFiles(OV_localFilesOfDrag(data)) : data->hasText() || data->hasHtml());
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
    viewport()->update();
}

void OVWatermarkPreviewView::dragLeaveEvent(QDragLeaveEvent *event)
{
    PDFView::dragLeaveEvent(event);
    viewport()->update();
}

void OVWatermarkPreviewView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    bool added = false;
    if (data->hasUrls()) {
        added = addWatermarksFromFiles(OV_localFilesOfDrag(data)) > 0;
    } else if (data->hasText() || data->hasHtml()) {
        addWatermarkFromText(droppedText(data));
        added = true;
    }
    // A drop that made nothing is not reported as done.
    if (added)
        event->acceptProposedAction();
    else
        event->ignore();
    viewport()->update();
}

int OVWatermarkPreviewView::addWatermarksFromFiles(const QStringList &paths)
{
    if (!m_controller)
        return 0;
    int added = 0;
    for (const QString &path : OV_pathsToFilePaths(paths)) {
        const OVWatermarkSource source = OVWatermark::sourceFromFile(path);
        // A file of an accepted type can still fail to load. It is passed over without stopping
        // the others: three files with one bad give 2.
        if (source.isNull())
            continue;
        // Only the last suffix is cut from the name: "Draft.v2.pdf" becomes "Draft.v2".
        m_controller->addWatermark(
            std::make_shared<OVWatermark>(QFileInfo(path).completeBaseName(), source, path, m_masterDocument));
        ++added;
    }
    return added;
}

void OVWatermarkPreviewView::addWatermarkFromText(const QTextDocumentFragment &text)
{
    if (!m_controller)
        return;
    // With two watermarks in the list the name is "Watermark 3". The number is a count and no
    // identity: it can come up again after a removal.
    const QString name = QStringLiteral("%1 %2")
                             .arg(QCoreApplication::translate("Localizable", "Watermark"))
                             .arg(m_controller->watermarkCount() + 1);
    m_controller->addWatermark(
        std::make_shared<OVWatermark>(name, OVWatermarkSource::text(text), QString(), m_masterDocument));
}

void OVWatermarkPreviewView::drawPage(const PDFPage *page, QPainter *painter)
{
    const auto *orvelPage = dynamic_cast<const OVPDFPage *>(page);
    // Pages of another class have no drawAll, so they get the plain drawing.
    if (!orvelPage) {
        PDFView::drawPage(page, painter);
        return;
    }
    orvelPage->drawAll(painter, OVPageDrawingTarget::Screen, [this, page](QPainter *contentPainter, PDFDisplayBox) {
        // The base class is named on purpose: an unqualified call would come back to this override
        // and never end.
        PDFView::drawPage(page, contentPainter);
    });
}

#include "moc_OVWatermarkPreviewView.cpp"
