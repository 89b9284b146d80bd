#pragma once

class UndoManager;
struct OVLastUsedDrawingAttributes;

// What pages, annotations, shapes and watermarks may ask of the document that
// owns them: its undo manager, its settings, its views. The document
// implements it; objects below the document reach it through their own
// document, never through a "current document".
class PDFOrvelDocumentServices
{
public:
    virtual ~PDFOrvelDocumentServices() = default;

    virtual UndoManager& undoManager() = 0;

    // The application's last-used drawing attributes, read when objects are
    // made and written by their undoable setters.
    virtual OVLastUsedDrawingAttributes& lastUsedDrawingAttributes() = 0;

    // The document's editing view as drawing objects need it: its zoom, for
    // the size of handles and the margins of redraws (1 when the document
    // shows no view), and a redraw of all of it.
    virtual float editingViewScaleFactor() const = 0;
    virtual void setEditingViewNeedsDisplay() = 0;
};
