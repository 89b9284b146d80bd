#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QRectF>

#include <memory>

class OVPDFPage;
class PDFAnnotation;
class PDFSelection;
class UndoManager;

// What a page's script object asks of its document: its undo history, its
// current text selection and the undoable commands scripts reach pages
// through. Once the document is gone every call does nothing.
class OVPageScriptingHost
{
public:
    virtual ~OVPageScriptingHost() = default;

    // Null once the document is gone.
    virtual UndoManager *undoManager() const = 0;
    virtual std::shared_ptr<PDFSelection> currentSelection() const = 0;
    virtual void setCurrentSelection(const std::shared_ptr<PDFSelection> &selection) = 0;
    // Sets the box undoably and lays the pages out again.
    virtual void setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                       const std::shared_ptr<OVPDFPage> &page) = 0;
    // -1 for no forced box.
    virtual void setForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page) = 0;
    virtual void addAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                     const std::shared_ptr<OVPDFPage> &page) = 0;
};
