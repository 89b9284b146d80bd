/*
 * Binds the class name "OVWatermark" used in archives to its C++ type.
 */
#include "OVWatermarkArchiveClasses.h"

#include "OVWatermark.h"
#include "platform/core/ArchiveClassRegistry.h"

void OVRegisterWatermarkArchiveClasses(ArchiveClassRegistry &registry)
{
    registry.registerClass<OVWatermark>(QStringLiteral("OVWatermark"));
}
