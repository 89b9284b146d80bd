#pragma once

#include <QVariantMap>

class OVPDFDocument;

// Replaces the document's attributes (title, author…) with attributes,
// registering the old ones on its document's undo manager, and marks it
// changed. Without a document behind it, only replaces them.
void undoableSetDocumentAttributes(OVPDFDocument &document, const QVariantMap &attributes);
