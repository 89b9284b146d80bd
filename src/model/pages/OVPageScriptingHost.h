#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QRectF>

#include <memory>

class OVPDFPage;
class PDFAnnotation;
class PDFSelection;
class QJSEngine;
class QJSValue;
class QString;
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
    // Turns the page by degrees (a multiple of 90) as the Pages menu does,
    // undoably, and lays the pages out again.
    virtual void rotatePageBy(int degrees, const std::shared_ptr<OVPDFPage> &page) = 0;
    virtual void addAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                     const std::shared_ptr<OVPDFPage> &page) = 0;

    // ---- Drawing objects and annotations ----
    // Script objects of the page's drawing objects in stacking order, or of
    // its annotations in page order; only those of kind (as the objects'
    // `kind` reads) unless kind is empty.
    virtual QJSValue shapeObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                                  const QString &kind) const = 0;
    virtual QJSValue annotationObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                                       const QString &kind) const = 0;
    // Makes an object of className from properties and adds it to page as
    // one undo step; null, with a script error reported, when it cannot.
    // A drawing object goes just below the one at index among those of its
    // kind, on top at their count or with an undefined index.
    virtual QJSValue makeObject(QJSEngine &engine, const QString &className, const QJSValue &properties,
                                const QJSValue &index, const std::shared_ptr<OVPDFPage> &page) = 0;
    // Removes the drawing object or annotation object stands for from page
    // as one undo step; false when it is not on the page.
    virtual bool removeObject(const QJSValue &object, const std::shared_ptr<OVPDFPage> &page) = 0;
};
