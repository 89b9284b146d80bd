#pragma once

class ArchiveClassRegistry;

// Allows what a document read from a file may hold: in archives read with
// registry, the drawing objects, their older records and the watermarks;
// among a PDF's annotations, the application's own stamps. The application
// registers them with the shared registry at start-up.
void OVRegisterDocumentClasses(ArchiveClassRegistry &registry);
