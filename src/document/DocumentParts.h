#pragma once

#include <QSizeF>

class OVPagesCollection;
class OVPDFDocument;
class OVPDFPage;
class ObjectCommands;
class OutlineCommands;
class UndoManager;
enum class OVRuntimeFlag;
struct PDFOrvelDocumentSession;
struct PDFOrvelDocumentSettings;

// The parts of one window's document that its exports and its link and
// outline makers work on: its master, settings, session, undo history and
// the collaborators that carry its commands.
// PDFOrvelDocument implements it. A file that needs no more of the document
// includes this header instead of the document's, and is not rebuilt when
// the document's own state or signals change.
class DocumentParts
{
public:
    virtual ~DocumentParts() = default;

    virtual OVPDFDocument &masterPDFDocument() = 0;
    virtual const OVPDFDocument &masterPDFDocument() const = 0;
    virtual const PDFOrvelDocumentSettings &settings() const = 0;
    virtual PDFOrvelDocumentSettings &settings() = 0;
    virtual const PDFOrvelDocumentSession &session() const = 0;
    virtual PDFOrvelDocumentSession &session() = 0;
    virtual unsigned runtimeFlag(OVRuntimeFlag field) const = 0;
    virtual void setRuntimeFlag(OVRuntimeFlag field, unsigned value) = 0;
    virtual QSizeF sheetSize() const = 0;

    virtual UndoManager &undoManager() = 0;

    virtual OVPagesCollection &pages() = 0;
    virtual ObjectCommands &objectCommands() = 0;
    virtual OutlineCommands &outlineCommands() = 0;

    // The editing view, when one shows the document, draws anew.
    virtual void setEditingViewNeedsDisplay() = 0;
    virtual void annotationsChangedOnPage(OVPDFPage &page) = 0;
};
