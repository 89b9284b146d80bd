#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <memory>

class OVPDFPage;
class OVShape;
class OVSourcePage;

// An object of a page in documents of the older single-file format, as read
// from its archive. Records are read, never written back; opening such a
// document turns them into drawing objects (makeShape) and their links into
// link annotations.
class OVSourceObject : public ArchiveCoding
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    // The drawing object this record becomes on page, with no attributes of
    // the record yet; null for records that make none.
    virtual std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const;
    // Gives a shape made by makeShape the record's common attributes.
    virtual void copyAttributesToShape(OVShape &shape) const;

    // The position and size on the page.
    virtual QRectF bounds() const { return QRectF(origin, size); }

    // The dictionaries of the links that start at the object ("type",
    // "destination", "index", "bounds", "point", "URL"); each also holds the
    // record under "sourceObject".
    const QList<QVariantMap> &links() const { return m_links; }
    // One rectangle per link, the zero one where a link has none.
    QList<QRectF> linkRects() const;

    OVSourcePage *owner = nullptr;
    QString name;
    QPointF origin;
    QSizeF size;
    QSizeF originalSize;
    QSizeF scale = QSizeF(1, 1);
    float rotation = 0;
    float opacity = 1;
    float lineWidth = 1;
    QColor fillColor;
    QColor strokeColor;
    unsigned strokePattern = 0;
    unsigned lineJoinStyle = 0;
    unsigned lineCapStyle = 0;
    bool drawsFill = false;
    bool drawsStroke = true;
    bool locked = false;
    bool constrainsProportions = false;

private:
    void readLinks(const QByteArray &archivedLinks);

    QList<QVariantMap> m_links;
};

Q_DECLARE_METATYPE(OVSourceObject *)
