/*
 * Turns an image or formatted text into the bytes of a PDF, built in memory. In both functions the
 * writer lives in an inner block, because the PDF is complete only once the writer is gone, and
 * the buffer may be read only after that.
 */
#include "ContentPDFMaker.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace ContentPDFMaker {

namespace {

// Readers refuse pages longer than 200 inches.
constexpr double largestPageSide = 14400.0;

// Points per pixel of image: its resolution, or 72 dots an inch when it has
// none worth believing.
double pointsPerPixel(const QImage &image)
{
    // 11811 dots per metre are about 300 per inch, which gives 0.24 points per pixel. The
    // horizontal resolution is used for both directions.
    const double dotsPerInch = image.dotsPerMeterX() * 0.0254;
    return dotsPerInch >= 1 ? 72.0 / dotsPerInch : 1.0;
}

void describe(QPdfWriter &writer)
{
    writer.setCreator(QApplication::applicationDisplayName());
}

} // namespace

QByteArray imagePDF(const QImage &image)
{
    if (image.isNull())
        return {};
    QSizeF size = QSizeF(image.size()) * pointsPerPixel(image);
    // Shrinks both sides by one factor and never enlarges: 28800 by 14400 points becomes 14400 by
    // 7200. The next line then keeps a very thin image at least 1 point wide and high.
    size *= std::min(1.0, largestPageSide / std::max(size.width(), size.height()));
    size = size.expandedTo(QSizeF(1, 1));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        describe(writer);
        writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.drawImage(QRectF(0, 0, writer.width(), writer.height()), image);
    }
    return buffer.data();
}

QByteArray textPDF(const QTextDocumentFragment &text)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(text);
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        describe(writer);
        writer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
        document.print(&writer);
    }
    return buffer.data();
}

} // namespace ContentPDFMaker
