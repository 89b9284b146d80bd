/*
 * Archives a freehand path and turns it into an OVFreehandSketch on a page. Decoding shifts the
 * path to begin at (0, 0), which makeShape relies on when it adds the frame's origin.
 */
#include "OVFreehandSourceObject.h"

#include "OVFreehandSketch.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVFreehandSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVFreehandSourceObject")} + OVGraphicSourceObject::archiveClassNames();
}

void OVFreehandSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVGraphicSourceObject::encodeWithCoder(coder);
    coder.encodeObjectForKey(QVariant::fromValue(source), QStringLiteral("bezierPath"));
}

void OVFreehandSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVGraphicSourceObject::initWithCoder(coder);
    source = coder.decodePathForKey(QStringLiteral("bezierPath"));
    // A path whose bounding box starts at (30, 40) moves by (-30, -40). Without this, makeShape
    // would place the sketch off its frame by that much.
    source.translate(-source.boundingRect().topLeft());
}

std::shared_ptr<OVShape> OVFreehandSourceObject::makeShape(OVPDFPage &page) const
{
    // The record's path begins at (0, 0); the sketch takes it in page space.
    // Its fill rule travels with the path.
    const QRectF frame = bounds();
    return std::make_shared<OVFreehandSketch>(&page, frame, source.translated(frame.topLeft()));
}
