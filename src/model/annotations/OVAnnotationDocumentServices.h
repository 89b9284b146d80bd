#pragma once

class PDFAnnotation;
class PDFOrvelDocumentServices;
class UndoManager;

// The services of the document an annotation's page belongs to; null for an
// annotation on no page or on a page of no such document.
PDFOrvelDocumentServices *OVAnnotationDocumentServices(const PDFAnnotation &annotation);
// That document's undo manager, or null.
UndoManager *OVAnnotationUndoManager(const PDFAnnotation &annotation);
