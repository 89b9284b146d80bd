#include "PDFPage.h"

#include "PDFDocument.h"
#include "PDFObjects.h"
#include "PDFSource.h"

#include <QPainter>

#include <poppler-qt6.h>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>

namespace {

int normalisedRotation(int degrees)
{
    // Rounded to the nearest quarter turn, then into [0, 360).
    const int quarters = int(std::lround(degrees / 90.0));
    return ((quarters % 4) + 4) % 4 * 90;
}

size_t slot(PDFDisplayBox box)
{
    return size_t(box);
}

} // namespace

PDFPage::PDFPage(std::shared_ptr<PDFSource> source, int sourceIndex)
    : m_source(std::move(source)), m_sourceIndex(sourceIndex)
{
}

PDFPage::~PDFPage() = default;

std::shared_ptr<PDFPage> PDFPage::copy() const
{
    auto page = std::make_shared<PDFPage>(m_source, m_sourceIndex);
    copyPropertiesTo(*page);
    return page;
}

void PDFPage::copyPropertiesTo(PDFPage &page) const
{
    page.m_source = m_source;
    page.m_sourceIndex = m_sourceIndex;
    page.m_geometry = geometry();
    page.m_displaysAnnotations = m_displaysAnnotations;
    copyAnnotationsTo(page);
}

PDFDocument *PDFPage::document() const
{
    return m_document;
}

const PDFPage::Geometry &PDFPage::geometry() const
{
    if (m_geometry)
        return *m_geometry;
    Geometry geometry;
    QPDFPageObjectHelper page(m_source->pageObject(m_sourceIndex));
    geometry.media = PDFObjects::rectangle(page.getMediaBox(false)).value_or(QRectF(0, 0, 612, 792));
    geometry.set[slot(PDFDisplayBox::Crop)] = PDFObjects::rectangle(page.getAttribute("/CropBox", false));
    geometry.set[slot(PDFDisplayBox::Bleed)] = PDFObjects::rectangle(page.getObjectHandle().getKey("/BleedBox"));
    geometry.set[slot(PDFDisplayBox::Trim)] = PDFObjects::rectangle(page.getObjectHandle().getKey("/TrimBox"));
    geometry.set[slot(PDFDisplayBox::Art)] = PDFObjects::rectangle(page.getObjectHandle().getKey("/ArtBox"));
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (rotate.isInteger())
        geometry.rotation = normalisedRotation(int(std::clamp<long long>(rotate.getIntValue(), -3600, 3600)));
    m_geometry = geometry;
    return *m_geometry;
}

QRectF PDFPage::boundsForBox(PDFDisplayBox box) const
{
    const Geometry &g = geometry();
    if (box == PDFDisplayBox::Media)
        return g.media;
    const std::optional<QRectF> &set = g.set[slot(box)];
    if (set) {
        const QRectF clipped = set->intersected(g.media);
        if (!clipped.isEmpty())
            return clipped;
    }
    return box == PDFDisplayBox::Crop ? g.media : boundsForBox(PDFDisplayBox::Crop);
}

void PDFPage::setBoundsForBox(const QRectF &bounds, PDFDisplayBox box)
{
    geometry();
    const QRectF rect = bounds.normalized();
    if (box == PDFDisplayBox::Media) {
        if (!rect.isEmpty())
            m_geometry->media = rect;
        return;
    }
    // An empty rectangle removes the box, which then follows its parent.
    m_geometry->set[slot(box)] = rect.isEmpty() ? std::nullopt : std::optional<QRectF>(rect);
}

int PDFPage::rotation() const
{
    return geometry().rotation;
}

void PDFPage::setRotation(int degrees)
{
    geometry();
    m_geometry->rotation = normalisedRotation(degrees);
}

QString PDFPage::label() const
{
    if (!m_document)
        return {};
    const int index = m_document->indexForPage(this);
    if (index < 0)
        return {};
    const QString label = m_document->pageLabelAtIndex(index);
    return label.isNull() ? QString::number(index + 1) : label;
}

QByteArray PDFPage::dataRepresentation() const
{
    PDFDocument document;
    document.insertPageAtIndex(copy(), 0);
    return document.dataRepresentation();
}

QSizeF PDFPage::sizeForBox(PDFDisplayBox box) const
{
    const QSizeF size = boundsForBox(box).size();
    return rotation() % 180 == 0 ? size : size.transposed();
}

QTransform PDFPage::transformForBox(PDFDisplayBox box) const
{
    const QRectF r = boundsForBox(box);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    switch (rotation()) {
    case 90:
        return QTransform(0, -1, 1, 0, -y, w + x);
    case 180:
        return QTransform(-1, 0, 0, -1, w + x, h + y);
    case 270:
        return QTransform(0, 1, -1, 0, h + y, -x);
    default:
        return QTransform::fromTranslate(-x, -y);
    }
}

void PDFPage::transformContextForBox(QPainter *painter, PDFDisplayBox box) const
{
    painter->setTransform(transformForBox(box), true);
}

void PDFPage::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    painter->save();
    painter->setClipRect(QRectF(QPointF(0, 0), sizeForBox(box)), Qt::IntersectClip);
    transformContextForBox(painter, box);
    drawContent(painter);
    painter->restore();
    drawAnnotationsWithBox(painter, box);
}

void PDFPage::drawContent(QPainter *painter) const
{
    const std::unique_ptr<Poppler::Page> page = popplerRenderPage();
    if (!page)
        return;
    // Poppler's painter output replaces the painter's transform with its
    // own, so the content is rendered to an image in device pixels and that
    // image is placed. From poppler's points (y down from the top left of
    // the render copy's media box) to the device:
    const QRectF media = renderCopyMediaBox();
    const QTransform toDevice =
        QTransform(1, 0, 0, -1, media.left(), media.top() + media.height()) * painter->combinedTransform();
    const QRectF pageOnDevice = toDevice.mapRect(QRectF(QPointF(0, 0), media.size()));
    QRectF visible = pageOnDevice.intersected(QRectF(0, 0, painter->device()->width(), painter->device()->height()));
    if (painter->hasClipping())
        visible = visible.intersected(painter->combinedTransform().mapRect(painter->clipBoundingRect()));
    if (visible.isEmpty())
        return;

    const double epsilon = 1e-6;
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const double m11 = toDevice.m11() / scale, m12 = toDevice.m12() / scale;
    const double m21 = toDevice.m21() / scale, m22 = toDevice.m22() / scale;
    auto is = [epsilon](double value, double expected) { return std::abs(value - expected) < epsilon; };
    std::optional<Poppler::Page::Rotation> turn;
    if (is(m11, 1) && is(m22, 1) && is(m12, 0) && is(m21, 0))
        turn = Poppler::Page::Rotate0;
    else if (is(m11, 0) && is(m22, 0) && is(m12, 1) && is(m21, -1))
        turn = Poppler::Page::Rotate90;
    else if (is(m11, -1) && is(m22, -1) && is(m12, 0) && is(m21, 0))
        turn = Poppler::Page::Rotate180;
    else if (is(m11, 0) && is(m22, 0) && is(m12, -1) && is(m21, 1))
        turn = Poppler::Page::Rotate270;

    const double dotsPerInch = 72.0 * scale;
    painter->save();
    if (turn) {
        // A quarter turn at one scale: poppler renders exactly the pixels
        // that are seen.
        const QPoint origin = pageOnDevice.topLeft().toPoint();
        const QRect region = visible.toAlignedRect().translated(-origin);
        const QImage image = page->renderToImage(dotsPerInch, dotsPerInch, region.x(), region.y(), region.width(),
                                                 region.height(), *turn);
        painter->resetTransform();
        painter->drawImage(region.topLeft() + origin, image);
    } else {
        // Any other transform: the page at the device's resolution, placed
        // with the transform.
        const QImage image = page->renderToImage(dotsPerInch, dotsPerInch);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(media.left(), media.top() + media.height());
        painter->scale(1, -1);
        painter->drawImage(QRectF(QPointF(0, 0), media.size()), image);
    }
    painter->restore();
}

QImage PDFPage::imageForBox(PDFDisplayBox box, double dotsPerInch) const
{
    const double scale = dotsPerInch / 72.0;
    const QSizeF size = sizeForBox(box) * scale;
    QImage image(std::max(1, int(std::ceil(size.width() - 0.01))), std::max(1, int(std::ceil(size.height() - 0.01))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(0, image.height());
    painter.scale(scale, -scale);
    drawWithBox(&painter, box);
    return image;
}

QImage PDFPage::thumbnailOfSize(const QSize &size, PDFDisplayBox box) const
{
    const QSizeF pageSize = sizeForBox(box);
    if (size.isEmpty() || pageSize.isEmpty())
        return {};
    const double scale = std::min(size.width() / pageSize.width(), size.height() / pageSize.height());
    return imageForBox(box, 72.0 * scale);
}

bool PDFPage::displaysAnnotations() const
{
    return m_displaysAnnotations;
}

void PDFPage::setDisplaysAnnotations(bool displays)
{
    m_displaysAnnotations = displays;
}

std::unique_ptr<Poppler::Page> PDFPage::popplerRenderPage() const
{
    return m_source->renderPage(m_sourceIndex);
}

QRectF PDFPage::renderCopyMediaBox() const
{
    return m_source->renderMediaBox(m_sourceIndex);
}
