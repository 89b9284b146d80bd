/*
 * Tells an archive registry which classes may be read back for drawing objects. The current shape
 * kinds come from the OVShapeKind table, so a row added there is allowed here with no further
 * edit. The page state and the source classes of the older format stand outside that table and are
 * registered by hand.
 */
#include "OVShapeArchiveClasses.h"

#include "OVFreehandSourceObject.h"
#include "OVGraphicSourceObject.h"
#include "OVImageSourceObject.h"
#include "OVLineSourceObject.h"
#include "OVOvalSourceObject.h"
#include "OVPDFSourceObject.h"
#include "OVPersistentPageState.h"
#include "OVPolygonSourceObject.h"
#include "OVRectangleSourceObject.h"
#include "OVShapeKind.h"
#include "OVSourcePage.h"
#include "OVTextSourceObject.h"
#include "platform/core/ArchiveClassRegistry.h"

void OVRegisterShapeArchiveClasses(ArchiveClassRegistry &registry)
{
    // Each row brings its own registering function, because registerClass needs the C++ type at
    // compile time and the loop only has table rows.
    for (const OVShapeKind &kind : OVShapeKind::all())
        kind.allowInArchives(registry, QString::fromLatin1(kind.archiveClassName));
    registry.registerClass<OVPersistentPageState>(QStringLiteral("OVPersistentPageState"));
    // Pages and objects of documents of the older single-file format.
    registry.registerClass<OVSourcePage>(QStringLiteral("OVSourcePage"));
    // The name passed is the class name in text, matching the template argument line by line.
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
