#include "OVShapeArchiveClasses.h"

#include "OVFreehandSketch.h"
#include "OVImageShape.h"
#include "OVLine.h"
#include "OVObjectGroup.h"
#include "OVOval.h"
#include "OVPDFPageShape.h"
#include "OVPolyLine.h"
#include "OVPolygon.h"
#include "OVRectangle.h"
#include "OVTextBox.h"
#include "platform/core/ArchiveClassRegistry.h"

void OVRegisterShapeArchiveClasses(ArchiveClassRegistry &registry)
{
    registry.registerClass<OVRectangle>(QStringLiteral("OVRectangle"));
    registry.registerClass<OVOval>(QStringLiteral("OVOval"));
    registry.registerClass<OVPolygon>(QStringLiteral("OVPolygon"));
    registry.registerClass<OVLine>(QStringLiteral("OVLine"));
    registry.registerClass<OVPolyLine>(QStringLiteral("OVPolyLine"));
    registry.registerClass<OVObjectGroup>(QStringLiteral("OVObjectGroup"));
    registry.registerClass<OVFreehandSketch>(QStringLiteral("OVFreehandSketch"));
    registry.registerClass<OVImageShape>(QStringLiteral("OVImageShape"));
    registry.registerClass<OVPDFPageShape>(QStringLiteral("OVPDFPageShape"));
    registry.registerClass<OVTextBox>(QStringLiteral("OVTextBox"));
}
