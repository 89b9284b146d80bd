#include "OVShapeArchiveClasses.h"

#include "OVFreehandSketch.h"
#include "OVImageShape.h"
#include "OVLine.h"
#include "OVObjectGroup.h"
#include "OVOval.h"
#include "OVPDFPageShape.h"
#include "OVPolyLine.h"
#include "OVPersistentPageState.h"
#include "OVFreehandSourceObject.h"
#include "OVGraphicSourceObject.h"
#include "OVImageSourceObject.h"
#include "OVLineSourceObject.h"
#include "OVOvalSourceObject.h"
#include "OVPDFSourceObject.h"
#include "OVPolygonSourceObject.h"
#include "OVRectangleSourceObject.h"
#include "OVSourcePage.h"
#include "OVTextSourceObject.h"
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
    registry.registerClass<OVPersistentPageState>(QStringLiteral("OVPersistentPageState"));
    // Pages and objects of documents of the older single-file format.
    registry.registerClass<OVSourcePage>(QStringLiteral("OVSourcePage"));
    registry.registerClass<OVPDFSourceObject>(QStringLiteral("OVPDFSourceObject"));
    registry.registerClass<OVImageSourceObject>(QStringLiteral("OVImageSourceObject"));
    registry.registerClass<OVTextSourceObject>(QStringLiteral("OVTextSourceObject"));
    registry.registerClass<OVGraphicSourceObject>(QStringLiteral("OVGraphicSourceObject"));
    registry.registerClass<OVRectangleSourceObject>(QStringLiteral("OVRectangleSourceObject"));
    registry.registerClass<OVOvalSourceObject>(QStringLiteral("OVOvalSourceObject"));
    registry.registerClass<OVLineSourceObject>(QStringLiteral("OVLineSourceObject"));
    registry.registerClass<OVFreehandSourceObject>(QStringLiteral("OVFreehandSourceObject"));
    registry.registerClass<OVPolygonSourceObject>(QStringLiteral("OVPolygonSourceObject"));
}
