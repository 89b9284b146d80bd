/*
 * Adds the shape, watermark and imposition archive classes and one outline class to the given
 * registry, while the stamp class registers by a call that takes no registry.
 */
#include "storage/OVDocumentClasses.h"

#include "document/OVOutlineGenerationSpecialTerm.h"
#include "imposition/OVImpositionArchiveClasses.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "model/watermarks/OVWatermarkArchiveClasses.h"
#include "platform/core/ArchiveClassRegistry.h"

void OVRegisterDocumentClasses(ArchiveClassRegistry &registry)
{
    OVRegisterShapeArchiveClasses(registry);
    OVRegisterWatermarkArchiveClasses(registry);
    OVRegisterImpositionArchiveClasses(registry);
    registry.registerClass<OVOutlineGenerationSpecialTerm>(QStringLiteral("OVOutlineGenerationSpecialTerm"));
    OVAnnotationStamp::registerWithKit();
}
