#include "PDFPageDrawing.h"

#include "PDFImageSize.h"
#include "PDFSource.h"
#include "platform/core/LargeImage.h"

#include <QPainter>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <optional>

PDFPageDrawing::PDFPageDrawing(std::shared_ptr<PDFSource> source, int sourceIndex, const PDFPageGeometry &geometry)
    : m_source(std::move(source)), m_sourceIndex(sourceIndex), m_geometry(geometry),
      m_renderMediaBox(m_source->renderMediaBox(m_sourceIndex))
{
}

bool PDFPageDrawing::drawWithBox(QPainter *painter, PDFDisplayBox box, const std::atomic_bool *cancelled) const
{
    painter->save();
    painter->setClipRect(QRectF(QPointF(0, 0), m_geometry.sizeForBox(box)), Qt::IntersectClip);
    painter->setTransform(m_geometry.transformForBox(box), true);
    const bool drawn = drawContent(painter, cancelled);
    painter->restore();
    return drawn;
}

bool PDFPageDrawing::drawContent(QPainter *painter, const std::atomic_bool *cancelled) const
{
    // Poppler's painter output replaces the painter's transform with its
    // own, so the content is rendered to an image in device pixels and that
    // image is placed. From poppler's points (y down from the top left of
    // the render copy's media box) to the device:
    const QRectF &media = m_renderMediaBox;
    const QTransform toDevice =
        QTransform(1, 0, 0, -1, media.left(), media.top() + media.height()) * painter->combinedTransform();
    const QRectF pageOnDevice = toDevice.mapRect(QRectF(QPointF(0, 0), media.size()));
    QRectF visible = pageOnDevice.intersected(QRectF(0, 0, painter->device()->width(), painter->device()->height()));
    if (painter->hasClipping())
        visible = visible.intersected(painter->combinedTransform().mapRect(painter->clipBoundingRect()));
    if (visible.isEmpty())
        return true;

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

    PDFRenderProcess::Request request;
    request.page = m_sourceIndex;
    request.dotsPerInch = 72.0 * scale;
    // A quarter turn at one scale: poppler renders exactly the pixels that
    // are seen. Any other transform: the page at the device's resolution,
    // or as near as a sensible image allows, placed with the transform.
    const QPoint origin = pageOnDevice.topLeft().toPoint();
    if (turn) {
        request.region = visible.toAlignedRect().translated(-origin);
        request.rotation = *turn;
    } else {
        const PDFImageSize size(media.size(), scale);
        if (!size.isValid())
            return false;
        request.dotsPerInch = 72.0 * size.scale();
    }
    const QImage image = m_source->renderImage(request, cancelled);
    if (image.isNull())
        return false;
    painter->save();
    if (turn) {
        painter->resetTransform();
        painter->drawImage(request.region.topLeft() + origin, image);
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(media.left(), media.top() + media.height());
        painter->scale(1, -1);
        painter->drawImage(QRectF(QPointF(0, 0), media.size()), image);
    }
    painter->restore();
    return true;
}

QImage PDFPageDrawing::imageForBox(PDFDisplayBox box, double dotsPerInch) const
{
    return paintedImage(m_geometry, box, dotsPerInch, [&](QPainter *painter) { drawWithBox(painter, box); });
}

QImage PDFPageDrawing::paintedImage(const PDFPageGeometry &geometry, PDFDisplayBox box, double dotsPerInch,
                                    const std::function<void(QPainter *)> &draw)
{
    const QSizeF points = geometry.sizeForBox(box);
    const PDFImageSize size(points, dotsPerInch / 72.0);
    if (!size.isValid())
        return {};
    const double scale = size.scale();
    QImage image = LargeImage::make(size.pixels(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setDotsPerMeterX(int(std::lround(72.0 * scale / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The top of the box on the image's top edge; a fraction of a pixel
    // left over stays at the bottom.
    painter.translate(0, points.height() * scale);
    painter.scale(scale, -scale);
    draw(&painter);
    return image;
}
