#pragma once

#include "../pages/FakeDocumentServices.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkOwner.h"
#include "model/watermarks/OVWatermarks.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>

namespace {

// A document whose pages draw a list of watermarks, on screen and in
// written files.
class WatermarkedDocumentServices : public FakeDocumentServices
{
public:
    void drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                              OVWatermarkDrawOrder order) override
    {
        OVWatermarks::drawInRect(watermarks, painter, rect, pageIndex, totalPages, order);
    }
    std::vector<OVOutputFragment> watermarkOutputFragmentsInRect(const QRectF &rect, int pageIndex, int totalPages,
                                                           OVWatermarkDrawOrder order) override
    {
        return OVWatermarks::outputFragmentsInRect(watermarks, rect, pageIndex, totalPages, order);
    }

    std::vector<std::shared_ptr<OVWatermark>> watermarks;
};

// A document as its watermarks see it, recording the alerts it is asked to
// show.
class FakeWatermarkOwner : public OVWatermarkOwner
{
public:
    QString documentTitle() const override { return title; }
    QString documentAuthor() const override { return author; }
    QString documentSubject() const override { return subject; }
    int masterPageCount() const override { return pageCount; }
    void showWatermarkAlert(const QString &alertTitle, const QString &message) override
    {
        alerts.append(alertTitle + QStringLiteral(": ") + message);
    }

    QString title = QStringLiteral("Annual Report");
    QString author;
    QString subject = QStringLiteral("Finance");
    int pageCount = 7;
    QStringList alerts;
};

// A PNG file's bytes: a small square of one colour.
inline QByteArray pngOfColor(const QColor &color)
{
    QImage image(QSize(6, 6), QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace
