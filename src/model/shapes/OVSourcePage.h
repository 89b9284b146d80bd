#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <memory>

class OVPDFPage;
class OVSourceObject;

// A page of a document in the older single-file format, as read from its
// archive: its PDF (the first object record), its name, label, rotation and
// boxes, and its object records. insertablePage turns it into a page of the
// editor with drawing objects.
class OVSourcePage : public ArchiveCoding
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    // The page with the record's name, label, rotation, boxes 1 to 4 and
    // drawing objects, in no document; null when the first record holds no
    // readable PDF.
    std::shared_ptr<OVPDFPage> insertablePage() const;

    // Boxes by number (0 media to 4 art) in their string forms; an empty
    // rectangle removes the box.
    void setPageDisplayBoxToBounds(int box, const QRectF &bounds);
    // The zero rectangle for a box not stored.
    QRectF templateBoundsForBox(int box) const;
    // bounds, turned a quarter when rotation is.
    QRectF rotatedBounds() const;

    // The dash lengths of stroke style number style; none for solid and none.
    static QList<double> dashPattern(unsigned style);

    QString sourceName;
    QString label;
    QList<std::shared_ptr<OVSourceObject>> sourceObjects;
    QVariantMap displayBoxes;
    QRectF bounds;
    QSizeF scale;
    float rotation = 0;
};
