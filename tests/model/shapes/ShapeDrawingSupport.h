#pragma once

#include "model/shapes/OVShape.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

constexpr int canvasSize = 200;

// Paints in PDF user space, y up, one unit a pixel, without smoothing so that
// probes see exact colours.
QImage drawn(const std::function<void(QPainter &)> &paint, const QColor &ground = Qt::white)
{
    QImage image(canvasSize, canvasSize, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.translate(0, canvasSize);
    painter.scale(1, -1);
    paint(painter);
    return image;
}

QImage drawn(const OVShape &shape, const QColor &ground = Qt::white)
{
    return drawn([&](QPainter &painter) { shape.drawWithBox(&painter, PDFDisplayBox::Media); }, ground);
}

// The pixel just above and to the right of the user-space point.
QColor pixelAt(const QImage &image, double x, double y)
{
    return image.pixelColor(int(x), canvasSize - 1 - int(y));
}

} // namespace
