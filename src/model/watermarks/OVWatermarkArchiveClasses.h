#pragma once

class ArchiveClassRegistry;

// Allows watermarks in archives read with registry (the application registers
// them with the shared registry at start-up).
void OVRegisterWatermarkArchiveClasses(ArchiveClassRegistry &registry);
