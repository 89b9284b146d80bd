#pragma once

class UndoManager;
struct OVLastUsedDrawingAttributes;
struct OVPrinterMarksSettings;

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

    // Which printer's marks and bars a page draws, and how.
    virtual OVPrinterMarksSettings printerMarksSettings() const = 0;
};
