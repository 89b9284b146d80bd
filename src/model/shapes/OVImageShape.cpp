/*
 * Draws, archives and exports a picture stretched to a shape's frame. Only the first
 * representation is drawn or exported, though all are offered to the archive. PDF and EPS pictures
 * go through vectorPage, which opens them once and caches the result until setImage clears it.
 * Painting and PDF output follow separate paths that must place the picture alike: drawPicture for
 * the painter, pictureOutputItem for composed output, with painting as the fallback when no item
 * can be made.
 */
#include "OVImageShape.h"

#include "OVEPSConversion.h"
#include "foundation/OVDefaultsKeys.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/pdf/PDFComposerImageItem.h"
#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>

namespace {

// A negative quality or compression leaves the writer's default in place. A failed write gives
// empty bytes, which bitmapData takes as its cue to fall back to PNG.
QByteArray writtenImage(const QImage &bitmap, const char *format, int quality, int compression)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (compression >= 0)
        writer.setCompression(compression);
    return writer.write(bitmap) ? data : QByteArray();
}

QString dataKey(int index)
{
    return QStringLiteral("imageData_%1").arg(index);
}

} // namespace

OVImageShape::OVImageShape() : OVImageShape(nullptr, QRectF(0, 0, 10, 10), OVImage()) {}

OVImageShape::OVImageShape(OVShapeOwner *page, const QRectF &bounds, const OVImage &image)
    : OVShape(page, bounds), m_image(image)
{
    setStrokeStyle(NoStroke);
    // The image is drawn at the frame's size, so this replaces the pixel size a bitmap brought
    // with it.
    m_image.setSize(bounds.size());
}

std::shared_ptr<OVShape> OVImageShape::copy() const
{
    return copyAs<OVImageShape>(m_image);
}

QStringList OVImageShape::archiveClassNames() const
{
    return {QStringLiteral("OVImageShape"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

QByteArray OVImageShape::bitmapData(const QImage &bitmap, qint64 compression)
{
    QByteArray data;
    switch (compression) {
    case 1:
        // Qt's TIFF writer takes 1 as LZW and 0 as no compression.
        data = writtenImage(bitmap, "tiff", -1, 1);
        break;
    case 2:
        data = writtenImage(bitmap, "png", -1, -1);
        break;
    case 3:
        data = writtenImage(bitmap, "jpeg", 100, -1);
        break;
    case 4:
        data = writtenImage(bitmap, "jpeg", 0, -1);
        break;
    default:
        data = writtenImage(bitmap, "tiff", -1, 0);
        break;
    }
    // A format that cannot be written here must not lose the picture.
    return data.isEmpty() ? writtenImage(bitmap, "png", -1, -1) : data;
}

void OVImageShape::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    const qint64 compression = UserDefaults::standard().integerForKey(OVDefaultsKeys::DefaultImageCompressionType);
    int count = 0;
    for (const OVImage::Representation &representation : m_image.representations()) {
        const QByteArray data = representation.kind == OVImage::Representation::Bitmap
            ? bitmapData(representation.bitmap, compression)
            : representation.data;
        // The index advances only when data is written, which keeps the keys contiguous. If the
        // second of three representations yields nothing, the third becomes imageData_1 and the
        // count is 2.
        if (!data.isEmpty())
            coder.encodeDataForKey(data, dataKey(count++));
    }
    coder.encodeInt64ForKey(count, QStringLiteral("imageDataCount"));
    coder.encodeStringForKey(stringFromSize(m_image.size()), QStringLiteral("imageSize"));
}

void OVImageShape::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    OVImage image;
    // Two archive layouts are read: numbered data with a count, or a single bitmap under "image".
    if (coder.containsValueForKey(QStringLiteral("imageDataCount"))) {
        const qint64 count = coder.decodeInt64ForKey(QStringLiteral("imageDataCount"));
        // Stops at the first absent key, even if the count promises more.
        for (int i = 0; i < count && coder.containsValueForKey(dataKey(i)); ++i)
            image.addRepresentation(OVImage::representationWithData(coder.decodeDataForKey(dataKey(i))));
    } else {
        image = OVImage(coder.decodeImageForKey(QStringLiteral("image")));
    }
    // Set after either branch, because building an OVImage from a bitmap sets its size in pixels.
    image.setSize(sizeFromString(coder.decodeStringForKey(QStringLiteral("imageSize"))));
    setImage(image);
}

void OVImageShape::setImage(const OVImage &image)
{
    m_image = image;
    // The cached document belongs to the old image; keeping it would go on showing the previous
    // PDF or EPS picture.
    m_vectorPicture.reset();
    m_vectorPictureOpened = false;
}

std::shared_ptr<PDFPage> OVImageShape::vectorPage() const
{
    if (!m_vectorPictureOpened && !m_image.isNull()) {
        // Set before the attempt, so a picture that fails to open is not tried again at every
        // draw. For EPS each try would start Ghostscript and could block until its time limit.
        m_vectorPictureOpened = true;
        const OVImage::Representation &first = m_image.representations().first();
        const QByteArray pdf = first.kind == OVImage::Representation::EPS ? OVPDFDataFromEPSData(first.data)
                                                                          : first.data;
        m_vectorPicture = PDFDocument::makeWithData(pdf);
    }
    return m_vectorPicture && m_vectorPicture->pageCount() > 0 ? m_vectorPicture->pageAtIndex(0) : nullptr;
}

void OVImageShape::setBounds(const QRectF &bounds)
{
    OVShape::setBounds(bounds);
    // Reads the frame back from the base class rather than using the argument, so the image
    // follows the frame actually kept.
    m_image.setSize(OVShape::bounds().size());
}

void OVImageShape::drawWithBox(QPainter *painter, PDFDisplayBox) const
{
    drawTurnedPicture(painter);
    drawStrokeAndFill(painter);
}

void OVImageShape::drawTurnedPicture(QPainter *painter) const
{
    painter->save();
    painter->setTransform(currentTransform(), true);
    // Multiplies with the opacity already set: a painter at 0.5 and a shape at 0.5 draw at 0.25.
    painter->setOpacity(painter->opacity() * opacity());
    drawPicture(painter);
    painter->restore();
}

std::vector<OVOutputFragment> OVImageShape::outputFragmentsWithBox(PDFDisplayBox) const
{
    std::vector<OVOutputFragment> fragments;
    if (auto picture = pictureOutputItem())
        fragments.push_back({nullptr, std::move(picture)});
    else
        fragments.push_back({[this](QPainter *painter) { drawTurnedPicture(painter); }, nullptr});
    const std::vector<OVOutputFragment> border = strokeAndFillOutputFragments();
    fragments.insert(fragments.end(), border.begin(), border.end());
    return fragments;
}

std::shared_ptr<PDFComposerItem> OVImageShape::pictureOutputItem() const
{
    if (m_image.isNull())
        return nullptr;
    const QRectF frame = bounds();
    const OVImage::Representation &first = m_image.representations().first();
    std::shared_ptr<PDFComposerItem> picture;
    if (first.kind == OVImage::Representation::PDF || first.kind == OVImage::Representation::EPS) {
        const auto page = vectorPage();
        const QSizeF size = page ? page->sizeForBox(PDFDisplayBox::Crop) : QSizeF();
        // An unopened or empty page cannot be scaled; returning null makes the caller paint
        // instead, and also avoids dividing by zero below.
        if (size.isEmpty())
            return nullptr;
        // As drawPicture draws it: the crop box stretched to the frame.
        const QTransform placement = page->transformForBox(PDFDisplayBox::Crop)
                                     * QTransform::fromScale(frame.width() / size.width(),
                                                             frame.height() / size.height())
                                     * QTransform::fromTranslate(frame.x(), frame.y());
        picture = std::make_shared<PDFComposerPageItem>(page->source(), page->sourcePageIndex(), placement);
    } else if (first.kind == OVImage::Representation::Bitmap) {
        // The unit square's top row is the picture's first.
        picture = std::make_shared<PDFComposerImageItem>(
            first.data, first.bitmap, QTransform(frame.width(), 0, 0, frame.height(), frame.x(), frame.y()));
    } else {
        return nullptr;
    }
    PDFComposerGroupItem::Style style;
    QPainterPath shown;
    shown.addRect(frame);
    style.transform = currentTransform();
    // The clip is turned here along with the picture, while the bounds below stay the upright
    // frame.
    style.clip = style.transform.map(shown);
    style.opacity = opacity();
    style.bounds = frame;
    return std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{picture}, style);
}

void OVImageShape::drawPicture(QPainter *painter) const
{
    // The code below changes the painter's transform and pen without restoring them;
    // drawTurnedPicture saves and restores around the call.
    if (m_image.isNull())
        return;
    const QRectF frame = bounds();
    const OVImage::Representation &first = m_image.representations().first();
    if (first.kind == OVImage::Representation::PDF || first.kind == OVImage::Representation::EPS) {
        if (const auto page = vectorPage()) {
            const QSizeF size = page->sizeForBox(PDFDisplayBox::Crop);
            painter->translate(frame.topLeft());
            if (size.width() > 0 && size.height() > 0)
                painter->scale(frame.width() / size.width(), frame.height() / size.height());
            page->drawWithBox(painter, PDFDisplayBox::Crop);
        }
        // Returns even when no page could be opened, so a failed PDF or EPS picture leaves the
        // frame empty.
        return;
    }
    // The painter's y grows upwards; pictures are stored top row first.
    painter->translate(frame.x(), frame.y() + frame.height());
    // With a frame at y 20 and height 30, the origin sits at y 50 and y now runs downwards, so the
    // first row is at 50 and the last ends at 20.
    painter->scale(1, -1);
    const QRectF target(0, 0, frame.width(), frame.height());
    if (first.kind == OVImage::Representation::Bitmap) {
        painter->drawImage(target, first.bitmap);
        return;
    }
    // What remains is PICT, shown as a grey outline with a message; width 0 keeps the line one
    // pixel wide at any scale.
    painter->setPen(QPen(Qt::gray, 0));
    painter->drawRect(target);
    painter->drawText(target, Qt::AlignCenter | Qt::TextWordWrap,
                      QCoreApplication::translate("Localizable", "PICT picture: nothing on Linux draws it"));
}
