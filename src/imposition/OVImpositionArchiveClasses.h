#pragma once

class ArchiveClassRegistry;

// Allows imposition templates, with their rules and creep points, in archives
// read with registry.
void OVRegisterImpositionArchiveClasses(ArchiveClassRegistry &registry);
