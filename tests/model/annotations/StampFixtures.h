#pragma once

#include "../pages/FakeDocumentServices.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "support/PDFFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// One page of an editor's document, as annotations reach it.
struct AnnotatedPage {
    explicit AnnotatedPage(const QSizeF &size = QSizeF(400, 400))
        : document(PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(1, size)))
    {
        OVAnnotationStamp::registerWithKit();
        document->setDelegate(&services);
        page = document->orvelPageAtIndex(0);
    }

    // One undo step named name holding what change registers.
    template <class Change>
    void step(const QString &name, Change &&change)
    {
        services.undo.beginUndoGrouping();
        services.undo.setActionName(name);
        change();
        services.undo.endUndoGrouping();
    }

    FakeDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
    std::shared_ptr<OVPDFPage> page;
};

// An image of size points at 72 dots per inch: its left half left, its
// right half right.
QImage twoColourImage(const QSize &points, const QColor &left, const QColor &right)
{
    QImage image(points, QImage::Format_ARGB32);
    image.fill(right);
    QPainter(&image).fillRect(QRect(0, 0, points.width() / 2, points.height()), left);
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

std::shared_ptr<OVAnnotationStamp> stampOn(OVPDFPage &page, const QRectF &bounds)
{
    auto stamp = std::make_shared<OVAnnotationStamp>(bounds);
    stamp->setOriginalSize(bounds.size());
    page.addAnnotation(stamp);
    return stamp;
}

} // namespace
