#pragma once

class ArchiveClassRegistry;

// Allows the drawing objects' classes in archives read with registry (the
// application registers them with the shared registry at start-up).
void OVRegisterShapeArchiveClasses(ArchiveClassRegistry &registry);
