#pragma once

#include "PDFBitmapFormat.h"
#include "PDFDisplayBox.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class PDFPage;

// Turns a page, or anything painted like one (a composed page, an imposed
// sheet), into a bitmap file: TIFF, BMP, GIF, JPEG, PNG or JPEG 2000 at a
// resolution, with or without the white ground behind it.
//
// A transparent background leaves what the painting does not cover
// transparent in the formats that keep transparency (PNG, TIFF, JPEG 2000,
// and GIF through its transparent colour); JPEG and BMP, which cannot, are
// always flattened onto white, as is every image when the background is not
// transparent.
//
// A writer is a value: copy it to a worker thread. Its functions are
// reentrant. Drawing a page on a worker needs a page no other thread
// changes meanwhile: a copy made on the main thread once the page's
// annotations were read there (a page reads them from its file, which only
// the main thread may). A painting callback must only read what it was given.
class PDFBitmapWriter
{
public:
    // Paints in page space: origin at the lower left, y up, one unit a
    // point, as PDFPage::drawWithBox expects. It draws the page's paper
    // itself, if any; the writer lays white under it unless the background
    // is to be transparent.
    using Painting = std::function<void(QPainter *painter)>;

    explicit PDFBitmapWriter(PDFBitmapFormat format = PDFBitmapFormat::TIFF);

    PDFBitmapFormat format() const { return m_format; }
    void setFormat(PDFBitmapFormat format) { m_format = format; }

    // Dots per inch; 72 gives one pixel a point. Not above zero means 72.
    double dotsPerInch() const { return m_dotsPerInch; }
    void setDotsPerInch(double dotsPerInch);

    bool transparentBackground() const { return m_transparentBackground; }
    void setTransparentBackground(bool transparent) { m_transparentBackground = transparent; }
    // True when the background is transparent and the format keeps it.
    bool keepsTransparency() const;

    // From 0 (smallest file) to 1 (best image), for JPEG and JPEG 2000 (1 is
    // lossless in JPEG 2000); none gives each format's default: quality 75
    // for JPEG, lossless for JPEG 2000. The other formats are lossless.
    void setCompressionFactor(std::optional<double> factor);

    // The image painted in size (points) at the writer's resolution; null,
    // with the reason in *errorMessage, when it cannot be made.
    QImage imageOfPainting(const QSizeF &size, const Painting &paint, QString *errorMessage = nullptr) const;
    // The page's box as imageOfPainting draws it.
    QImage imageOfPage(const PDFPage &page, PDFDisplayBox box, QString *errorMessage = nullptr) const;

    // The file data of image in the writer's format, flattened onto white
    // unless keepsTransparency(); empty, with the reason in *errorMessage,
    // when it cannot be encoded.
    QByteArray dataForImage(const QImage &image, QString *errorMessage = nullptr) const;

    // Writes the file at path completely or not at all: an existing file is
    // replaced only once the new one is whole. False, with the reason in
    // *errorMessage, when nothing was written.
    bool writeImage(const QImage &image, const QString &path, QString *errorMessage = nullptr) const;
    bool writePainting(const QSizeF &size, const Painting &paint, const QString &path,
                       QString *errorMessage = nullptr) const;
    bool writePage(const PDFPage &page, PDFDisplayBox box, const QString &path,
                   QString *errorMessage = nullptr) const;

private:
    static Painting paintingOfPage(const PDFPage &page, PDFDisplayBox box);
    QImage preparedImage(const QImage &image) const;
    QByteArray encodedWithQt(const QImage &image, QString *errorMessage) const;

    PDFBitmapFormat m_format;
    double m_dotsPerInch = 72.0;
    bool m_transparentBackground = false;
    std::optional<double> m_compressionFactor;
};
