/*
 * Registers the three classes an archived imposition template is built from, under the names used
 * for them when reading an archive.
 */
#include "imposition/OVImpositionArchiveClasses.h"

#include "imposition/OVImpositionTemplate.h"
#include "platform/core/ArchiveClassRegistry.h"

void OVRegisterImpositionArchiveClasses(ArchiveClassRegistry &registry)
{
    registry.registerClass<OVImpositionTemplate>(QStringLiteral("OVImpositionTemplate"));
    registry.registerClass<OVStepRepeatRule>(QStringLiteral("OVStepRepeatRule"));
    registry.registerClass<OVIntegerPoint>(QStringLiteral("OVIntegerPoint"));
}
