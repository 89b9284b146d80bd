#include "document/PDFOrvelDocumentScriptObject.h"

#include "document/PDFOrvelDocument.h"

PDFOrvelDocumentScriptObject::PDFOrvelDocumentScriptObject(PDFOrvelDocument *document) : m_document(document) {}
