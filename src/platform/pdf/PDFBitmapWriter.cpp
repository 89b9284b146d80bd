/*
 * Turns a painting or a page into a bitmap file in stages: imageOfPainting draws it at the set
 * resolution, dataForImage flattens and encodes it, and writeImage saves the bytes. GIF and JPEG
 * 2000 have encoders of their own; the other formats go through QImageWriter. A stage that fails
 * returns a null image, empty data or false, with a translated reason in errorMessage, which may
 * be null.
 */
#include "PDFBitmapWriter.h"

#include "GifEncoder.h"
#include "Jpeg2000Encoder.h"
#include "PDFPage.h"

#include "platform/core/WritableFileTarget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFBitmapWriter", text);
}

// Beyond this an image is refused rather than risk exhausting memory.
constexpr double largestImageBytes = 2147483648.0;
// libjpeg's limit on either side.
constexpr int largestJpegSide = 65500;

QString nameOfFormat(PDFBitmapFormat format)
{
    switch (format) {
    case PDFBitmapFormat::TIFF:
        return QStringLiteral("TIFF");
    case PDFBitmapFormat::BMP:
        return QStringLiteral("BMP");
    case PDFBitmapFormat::GIF:
        return QStringLiteral("GIF");
    case PDFBitmapFormat::JPEG:
        return QStringLiteral("JPEG");
    case PDFBitmapFormat::PNG:
        return QStringLiteral("PNG");
    case PDFBitmapFormat::JPEG2000:
        return QStringLiteral("JPEG 2000");
    }
    return {};
}

// GIF and JPEG 2000 have no name here because dataForImage sends them to their own encoders.
QByteArray qtFormatName(PDFBitmapFormat format)
{
    switch (format) {
    case PDFBitmapFormat::TIFF:
        return "tiff";
    case PDFBitmapFormat::BMP:
        return "bmp";
    case PDFBitmapFormat::JPEG:
        return "jpeg";
    case PDFBitmapFormat::PNG:
        return "png";
    case PDFBitmapFormat::GIF:
    case PDFBitmapFormat::JPEG2000:
        break;
    }
    return {};
}

bool fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

} // namespace

PDFBitmapWriter::PDFBitmapWriter(PDFBitmapFormat format) : m_format(format) {}

void PDFBitmapWriter::setDotsPerInch(double dotsPerInch)
{
    // Zero, negative, infinite and NaN values fall back to 72, where one point is one pixel.
    m_dotsPerInch = dotsPerInch > 0 && std::isfinite(dotsPerInch) ? dotsPerInch : 72.0;
}

bool PDFBitmapWriter::keepsTransparency() const
{
    return m_transparentBackground && bitmapFormatCarriesAlpha(m_format);
}

// Clamps to 0 to 1, so 1.5 becomes 1. No factor, or one that is not finite, leaves JPEG at Qt's
// default quality and JPEG 2000 at 1.0.
void PDFBitmapWriter::setCompressionFactor(std::optional<double> factor)
{
    if (factor && std::isfinite(*factor))
        m_compressionFactor = std::clamp(*factor, 0.0, 1.0);
    else
        m_compressionFactor.reset();
}

QImage PDFBitmapWriter::imageOfPainting(const QSizeF &size, const Painting &paint, QString *errorMessage) const
{
    const double scale = m_dotsPerInch / 72.0;
    // Rounds up so that a partly covered pixel is kept, less 0.01 so that a rounding error adds
    // none. At 150 dpi 612 points make 1275 pixels, and 595.28 points make 1240.17, so 1241. An
    // empty size still gives one pixel.
    const double width = std::max(1.0, std::ceil(size.width() * scale - 0.01));
    const double height = std::max(1.0, std::ceil(size.height() * scale - 0.01));
    QImage image;
    // Reckoned in double, at four bytes a pixel, so the product cannot overflow and the sides fit
    // an int once it passes: 23170 by 23170 is allowed, 23171 by 23171 is not. The image is also
    // null when its memory cannot be had, and both cases share the message below.
    if (width * height * 4 <= largestImageBytes)
        image = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        fail(errorMessage, tr("The page is too large to be made into an image at %1 dpi. Choose a lower resolution.")
                               .arg(m_dotsPerInch, 0, 'g', 10));
        return {};
    }
    // An inch is 0.0254 metres, so 300 dpi is stored as 11811 dots per metre.
    image.setDotsPerMeterX(int(std::lround(m_dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(keepsTransparency() ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Puts the origin at the bottom left with y upwards, as PDF has it, where Qt counts down from
    // the top. On a page 792 points high at 72 dpi, y = 792 lands on pixel row 0.
    painter.translate(0, image.height());
    painter.scale(scale, -scale);
    paint(&painter);
    return image;
}

QImage PDFBitmapWriter::imageOfPage(const PDFPage &page, PDFDisplayBox box, QString *errorMessage) const
{
    return imageOfPainting(page.sizeForBox(box), paintingOfPage(page, box), errorMessage);
}

PDFBitmapWriter::Painting PDFBitmapWriter::paintingOfPage(const PDFPage &page, PDFDisplayBox box)
{
    // Holds the page by reference, so the painting must not be used after the page is gone.
    return [&page, box](QPainter *painter) { page.drawWithBox(painter, box); };
}

QImage PDFBitmapWriter::preparedImage(const QImage &image) const
{
    // Goes by the pixel format, not the pixels: an image from imageOfPainting has an alpha channel
    // and is flattened even when it was filled with white.
    if (keepsTransparency() || !image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    // A new image does not take over the source's resolution; without this the file would record
    // another one.
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QByteArray PDFBitmapWriter::encodedWithQt(const QImage &image, QString *errorMessage) const
{
    const QByteArray name = qtFormatName(m_format);
    // Asked beforehand so that a missing plug-in gets its own message instead of the general one
    // for a failed write.
    if (!QImageWriter::supportedImageFormats().contains(name)) {
        fail(errorMessage, tr("%1 images cannot be written: the image format plug-ins are not installed.")
                               .arg(nameOfFormat(m_format)));
        return {};
    }
    if (m_format == PDFBitmapFormat::JPEG && (image.width() > largestJpegSide || image.height() > largestJpegSide)) {
        fail(errorMessage, tr("The image is too large for a JPEG file, which holds at most %1 by %1 pixels. "
                              "Choose a lower resolution.")
                               .arg(largestJpegSide));
        return {};
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    // Qt counts quality from 0 to 100, so a factor of 0.75 becomes 75. The other formats written
    // here ignore the factor.
    if (m_format == PDFBitmapFormat::JPEG && m_compressionFactor)
        writer.setQuality(int(std::lround(*m_compressionFactor * 100)));
    if (!writer.write(image)) {
        fail(errorMessage, tr("The image could not be made as %1.").arg(nameOfFormat(m_format)));
        return {};
    }
    return data;
}

QByteArray PDFBitmapWriter::dataForImage(const QImage &image, QString *errorMessage) const
{
    if (image.isNull()) {
        fail(errorMessage, tr("There is no image to write."));
        return {};
    }
    // Done before the format is chosen, so every encoder gets an image already flattened where
    // transparency is not kept.
    const QImage prepared = preparedImage(image);
    if (prepared.isNull()) {
        fail(errorMessage, tr("There is not enough memory to make the image."));
        return {};
    }
    switch (m_format) {
    case PDFBitmapFormat::GIF:
        return GifEncoder::encode(prepared, errorMessage);
    case PDFBitmapFormat::JPEG2000:
        return Jpeg2000Encoder::encode(prepared, m_compressionFactor.value_or(1.0), errorMessage);
    default:
        return encodedWithQt(prepared, errorMessage);
    }
}

bool PDFBitmapWriter::writeImage(const QImage &image, const QString &path, QString *errorMessage) const
{
    QString reason;
    // Encoded before the path is touched, so a failure here leaves an existing file as it was.
    const QByteArray data = dataForImage(image, &reason);
    const QString fileName = QFileInfo(path).fileName();
    if (data.isEmpty())
        return fail(errorMessage, tr("The image “%1” could not be saved. %2").arg(fileName, reason));
    if (const QString refusal = writableFileTargetError(path); !refusal.isEmpty())
        return fail(errorMessage, refusal);
    QSaveFile file(path);
    // The data goes to a temporary file that replaces the target only on commit, which is reached
    // only after a complete write. On a failure the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail(errorMessage, tr("The image “%1” could not be saved. %2").arg(fileName, file.errorString()));
    return true;
}

bool PDFBitmapWriter::writePainting(const QSizeF &size, const Painting &paint, const QString &path,
                                    QString *errorMessage) const
{
    // Kept apart from errorMessage so that it can be wrapped with the file name; writeImage does
    // its own wrapping, so its message is passed on as it is.
    QString reason;
    const QImage image = imageOfPainting(size, paint, &reason);
    if (image.isNull())
        return fail(errorMessage, tr("The image “%1” could not be saved. %2").arg(QFileInfo(path).fileName(), reason));
    return writeImage(image, path, errorMessage);
}

bool PDFBitmapWriter::writePage(const PDFPage &page, PDFDisplayBox box, const QString &path,
                                QString *errorMessage) const
{
    // The size and the drawing must use the same box, or the page would not fit its image.
    return writePainting(page.sizeForBox(box), paintingOfPage(page, box), path, errorMessage);
}
