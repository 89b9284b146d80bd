/*
 * Turns sizes, images in memory and image files into PDF pages, leaving the writing of the pages
 * to OVPaintedPages. An image file is decoded in pageFromImageFile and passed on to imagePage, so
 * both ways of adding a picture share one sizing rule. A failed read travels as a null image,
 * which imagePage answers with a null page.
 */
#include "storage/OVNewPages.h"

#include "foundation/OVImageResolution.h"
#include "foundation/OVNSImageForPDFPage.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPaintedPages.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Readers refuse pages longer than 200 inches.
constexpr double largestPageSide = 14400.0;

} // namespace

QList<std::shared_ptr<OVPDFPage>> OVNewPages::blankPages(int count, const QSizeF &size)
{
    return OVPaintedPages::pages(count, size);
}

std::shared_ptr<OVPDFPage> OVNewPages::imagePage(const QImage &image, const QColor &paperColor)
{
    if (image.isNull())
        return nullptr;
    QSizeF size = OVImageSizeInPoints(image);
    // The factor never exceeds 1, and both sides shrink alike: 28800 by 7200 points gets 0.5 and
    // becomes 14400 by 3600.
    size *= std::min(1.0, largestPageSide / std::max(size.width(), size.height()));
    // A very thin image may fall below one point after shrinking.
    size = size.expandedTo(QSizeF(1, 1));
    const OVNSImageForPDFPage paperImage(image, paperColor);
    const auto paint = [&](QPainter &painter, QPdfWriter &writer) {
        paperImage.drawInRect(&painter, QRectF(0, 0, writer.width(), writer.height()), QRectF(), 1.0);
    };
    const QList<std::shared_ptr<OVPDFPage>> pages = OVPaintedPages::pages(1, size, paint);
    return pages.isEmpty() ? nullptr : pages.first();
}

std::shared_ptr<OVPDFPage> OVNewPages::pageFromImageFile(const QString &path, const QColor &paperColor,
                                                         QString *errorMessage)
{
    QFile file(path);
    // The bytes are kept because the decoder and the resolution lookup both need them; an unopened
    // file gives none, and decoding then fails.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = OVImageAtRecordedResolution(reader.read(), bytes);
    std::shared_ptr<OVPDFPage> page = imagePage(image, paperColor);
    if (!page) {
        if (errorMessage)
            *errorMessage = tr("The image “%1” could not be read. %2").arg(QFileInfo(path).fileName(),
                                                                           reader.errorString());
        return nullptr;
    }
    page->setSourceName(QFileInfo(path).completeBaseName());
    return page;
}
