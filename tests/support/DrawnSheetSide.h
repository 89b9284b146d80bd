#pragma once

#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVPDFPage.h"

#include <QImage>
#include <QPainter>

// The side as the screen draws it, at 72 dots per inch on white, y down.
inline QImage drawnOnScreen(const OVPDFSheetSide &side)
{
    const QSizeF size = side.boundsForBox(PDFDisplayBox::Media).size();
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, size.height());
    painter.scale(1, -1);
    side.drawSlots(&painter, [](const OVPDFPage &) { return OVPDFPage::ContentPainter{}; });
    return image;
}
