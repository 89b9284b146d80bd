/*
 * Turns a picture into an image stream of the target file by one of two routes. Encoded bytes are
 * first scanned for a JPEG frame header; when an accepted one is found, the bytes go in untouched,
 * with size and colour space taken from that header and no pixel decoded. Otherwise the decoded
 * image, or failing that the encoded bytes read by Qt, is written as packed 8-bit gray or RGB
 * samples under zlib compression. Both routes build the same dictionary first and then attach
 * their data.
 */
#include "PDFImageXObject.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

namespace {

struct JPEGFrame {
    int width = 0;
    int height = 0;
    int components = 0;
    // Adobe's CMYK JPEGs store their inks inverted.
    bool adobeMarker = false;
};

// The frame header of JPEG data a PDF reader decodes: 8-bit samples,
// Huffman coded, baseline, extended or progressive.
std::optional<JPEGFrame> jpegFrame(const QByteArray &data)
{
    // A read past the end gives -1, which equals no marker byte, so the signature test needs no
    // length check of its own.
    const auto byte = [&](qsizetype at) { return at < data.size() ? int(uchar(data[at])) : -1; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    JPEGFrame frame;
    qsizetype at = 2;
    while (at + 4 <= data.size()) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        const int marker = byte(at + 1);
        // Extra 0xFF bytes may pad the space before a marker; moving on by one lets the last of
        // them serve as the marker's prefix.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The length counts its own two bytes, hence the minimum of 2 and the "- 2" when stepping
        // on: a segment at 2 with length 16 has its content at 6 and the next marker at 20.
        const int length = byte(at + 2) << 8 | byte(at + 3);
        if (length < 2)
            return std::nullopt;
        const qsizetype segment = at + 4;
        if (marker == 0xEE && data.mid(segment, 5) == "Adobe")
            frame.adobeMarker = true;
        // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions). Of the frames only C0 to C2 are accepted. The bound of segment + 6
        // covers each byte read below.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (marker > 0xC2 || byte(segment) != 8 || segment + 6 > data.size())
                return std::nullopt;
            frame.height = byte(segment + 1) << 8 | byte(segment + 2);
            frame.width = byte(segment + 3) << 8 | byte(segment + 4);
            frame.components = byte(segment + 5);
            const bool known = frame.components == 1 || frame.components == 3 || frame.components == 4;
            return known && frame.width > 0 && frame.height > 0 ? std::optional(frame) : std::nullopt;
        }
        // Scan data or the end of the image came before any frame header, so there is no size to
        // go by.
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        at = segment + length - 2;
    }
    return std::nullopt;
}

QPDFObjectHandle imageStream(QPDF &target, int width, int height, const char *colorSpace, int bitsPerComponent)
{
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&target);
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(colorSpace));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(bitsPerComponent));
    return stream;
}

void setFlateData(QPDFObjectHandle stream, const QByteArray &samples)
{
    // qCompress puts the length before a plain zlib stream.
    const QByteArray compressed = qCompress(samples).mid(4);
    stream.replaceStreamData(compressed.toStdString(), QPDFObjectHandle::newName("/FlateDecode"),
                             QPDFObjectHandle::newNull());
}

// QImage pads each scan line to a multiple of four bytes, while PDF samples run on without such
// padding. Only the used bytes are copied: a 5 pixel wide RGB row gives 15 of its 16 bytes.
QByteArray rows(const QImage &image, int bytesPerRow)
{
    QByteArray samples;
    samples.reserve(qsizetype(bytesPerRow) * image.height());
    for (int y = 0; y < image.height(); ++y)
        samples.append(reinterpret_cast<const char *>(image.constScanLine(y)), bytesPerRow);
    return samples;
}

QPDFObjectHandle flateImage(QPDF &target, const QImage &image)
{
    // An image with an alpha channel takes the RGB route even when its colours are all gray.
    const bool gray = image.isGrayscale() && !image.hasAlphaChannel();
    const QImage samples = image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    QPDFObjectHandle stream =
        imageStream(target, image.width(), image.height(), gray ? "/DeviceGray" : "/DeviceRGB", 8);
    setFlateData(stream, rows(samples, samples.width() * (gray ? 1 : 3)));
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        QPDFObjectHandle mask = imageStream(target, image.width(), image.height(), "/DeviceGray", 8);
        setFlateData(mask, rows(alpha, alpha.width()));
        stream.getDict().replaceKey("/SMask", mask);
    }
    return stream;
}

QPDFObjectHandle jpegImage(QPDF &target, const QByteArray &data, const JPEGFrame &frame)
{
    // Indexed by the component count; jpegFrame lets only 1, 3 and 4 through, so the other slots
    // are not read.
    static const char *const spaces[] = {"", "/DeviceGray", "", "/DeviceRGB", "/DeviceCMYK"};
    QPDFObjectHandle stream = imageStream(target, frame.width, frame.height, spaces[frame.components], 8);
    stream.replaceStreamData(data.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                             QPDFObjectHandle::newNull());
    // Each pair "1 0" maps a component backwards, so that a stored 255 means no ink and 0 means
    // full ink.
    if (frame.components == 4 && frame.adobeMarker)
        stream.getDict().replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
    return stream;
}

} // namespace

namespace PDFImageXObject {

QPDFObjectHandle make(QPDF &target, const QByteArray &encoded, const QImage &image)
{
    if (const std::optional<JPEGFrame> frame = jpegFrame(encoded))
        return target.makeIndirectObject(jpegImage(target, encoded, *frame));
    QImage picture = image;
    // Decoding is the last resort, for callers that pass no image. If it fails too, picture stays
    // null and the result is a null object.
    if (picture.isNull() && !encoded.isEmpty()) {
        QBuffer buffer;
        buffer.setData(encoded);
        picture = QImageReader(&buffer).read();
    }
    if (picture.isNull())
        return QPDFObjectHandle::newNull();
    return target.makeIndirectObject(flateImage(target, picture));
}

} // namespace PDFImageXObject
