#include "storage/OVDocumentClasses.h"

#include "model/annotations/OVAnnotationStamp.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "model/watermarks/OVWatermarkArchiveClasses.h"

void OVRegisterDocumentClasses(ArchiveClassRegistry &registry)
{
    OVRegisterShapeArchiveClasses(registry);
    OVRegisterWatermarkArchiveClasses(registry);
    OVAnnotationStamp::registerWithKit();
}
