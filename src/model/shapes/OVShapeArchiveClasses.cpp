#include "OVShapeArchiveClasses.h"

#include "OVLine.h"
#include "OVOval.h"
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
    registry.registerClass<OVTextBox>(QStringLiteral("OVTextBox"));
}
