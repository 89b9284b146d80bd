#include "storage/OVNewPages.h"

#include "foundation/OVNSImageForPDFPage.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>

namespace {

// Readers refuse pages longer than 200 inches.
constexpr double largestPageSide = 14400.0;

double pointsPerPixel(const QImage &image)
{
    const double dotsPerInch = image.dotsPerMeterX() * 0.0254;
    return dotsPerInch >= 1 ? 72.0 / dotsPerInch : 1.0;
}

// A PDF of count pages of size, each drawn by paint.
QByteArray pdfOfPages(int count, const QSizeF &size, const std::function<void(QPainter &, QPdfWriter &)> &paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        for (int page = 0; page < count; ++page) {
            if (page > 0)
                writer.newPage();
            if (paint)
                paint(painter, writer);
        }
    }
    return buffer.data();
}

// The pages of pdf taken out of the document that read them, with the exact
// media box size (the writer rounds page sizes to whole points).
QList<std::shared_ptr<OVPDFPage>> pagesOf(const QByteArray &pdf, const QSizeF &size)
{
    QList<std::shared_ptr<OVPDFPage>> pages;
    const std::unique_ptr<OVPDFDocument> document = PDFDocument::makeWithData<OVPDFDocument>(pdf);
    if (!document)
        return pages;
    while (document->pageCount() > 0) {
        std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
        document->removePageAtIndex(0);
        page->setBoundsForBox(QRectF(QPointF(0, 0), size), PDFDisplayBox::Media);
        page->finishSetup();
        pages.append(std::move(page));
    }
    return pages;
}

} // namespace

QList<std::shared_ptr<OVPDFPage>> OVNewPages::blankPages(int count, const QSizeF &size)
{
    if (count <= 0 || size.isEmpty())
        return {};
    return pagesOf(pdfOfPages(count, size, nullptr), size);
}

std::shared_ptr<OVPDFPage> OVNewPages::imagePage(const QImage &image, const QColor &paperColor)
{
    if (image.isNull())
        return nullptr;
    QSizeF size = QSizeF(image.size()) * pointsPerPixel(image);
    size *= std::min(1.0, largestPageSide / std::max(size.width(), size.height()));
    size = size.expandedTo(QSizeF(1, 1));
    const OVNSImageForPDFPage paperImage(image, paperColor);
    const QByteArray pdf = pdfOfPages(1, size, [&](QPainter &painter, QPdfWriter &writer) {
        paperImage.drawInRect(&painter, QRectF(0, 0, writer.width(), writer.height()), QRectF(), 1.0);
    });
    const QList<std::shared_ptr<OVPDFPage>> pages = pagesOf(pdf, size);
    return pages.isEmpty() ? nullptr : pages.first();
}

std::shared_ptr<OVPDFPage> OVNewPages::pageFromImageFile(const QString &path, const QColor &paperColor,
                                                         QString *errorMessage)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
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
