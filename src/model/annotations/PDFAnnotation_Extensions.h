#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class OVPDFPage;
class PDFAction;
class PDFAnnotation;
class PDFAnnotationPopup;
class PDFBorder;
class PDFOrvelDocumentServices;
class UndoManager;

// What the editor adds to every annotation of the kit: undoable changes that
// stamp who changed it and when, mark its document dirty and announce
// themselves; centring on the page; geometry read from the bounds.
//
// An annotation reaches its document only through its page: undo goes to the
// undo manager of the document that owns the page, whichever document is in
// front. An annotation on no page (or on a page of no editor document) is
// changed without undo, dirty mark or stamping by undo state.
//
// Undoable setters register the same setter with the old value as their
// inverse, so undo and redo run through them again. The caller names the
// step on the document's undo manager; the setters never do.

// The editor page the annotation lies on, or null.
OVPDFPage *orvelPage(const PDFAnnotation &annotation);
// Its document's services and undo manager, or null.
PDFOrvelDocumentServices *documentServices(const PDFAnnotation &annotation);
UndoManager *undoManager(const PDFAnnotation &annotation);
// The index of its page in the document from 0, OVNotFound without one.
int pageIndex(const PDFAnnotation &annotation);

// Stamps the user's full name and the time as the two stamping settings
// ask, undoably; nothing while the change is being undone.
void annotationDidChange(const std::shared_ptr<PDFAnnotation> &annotation);
// Posts the redisplay and attribute notifications for rect (the bounds for a
// zero rectangle) grown by the border's half width and a margin of 7 view
// pixels.
void propagateChangesWithRect(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &rect = QRectF());

// The annotation-wide setters. Setting the current value again is still a
// change: it makes a step, stamps and announces.
void undoableSetBorder(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<PDFBorder> &border);
void undoableSetColor(const std::shared_ptr<PDFAnnotation> &annotation, const QColor &color);
void undoableSetShouldDisplay(const std::shared_ptr<PDFAnnotation> &annotation, bool display);
void undoableSetShouldPrint(const std::shared_ptr<PDFAnnotation> &annotation, bool print);
void undoableSetContents(const std::shared_ptr<PDFAnnotation> &annotation, const QString &contents);
void undoableSetMouseUpAction(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<PDFAction> &action);
void undoableSetPopup(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<PDFAnnotationPopup> &popup);

// A new date stamps the user name (when names are stamped), a new user name
// stamps the date (when times are stamped); both mark the document dirty and
// announce nothing. The "Without" forms change their one property only, so
// a stamp never stamps again.
void undoableSetModificationDate(const std::shared_ptr<PDFAnnotation> &annotation, const QDateTime &date);
void undoableSetUserName(const std::shared_ptr<PDFAnnotation> &annotation, const QString &name);
void undoableSetModificationDateWithoutUserNameUpdate(const std::shared_ptr<PDFAnnotation> &annotation,
                                                      const QDateTime &date);
void undoableSetUserNameWithoutModificationDateUpdate(const std::shared_ptr<PDFAnnotation> &annotation,
                                                      const QString &name);

// Moves or resizes the annotation; nothing at all when bounds are its
// bounds. A line whose ends no longer fit is laid from corner to corner of
// the new bounds, in the same step.
void undoableSetBounds(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &bounds);
// Centres the annotation within its page's media box (both ways, or
// horizontally only), through undoableSetBounds.
void undoableCenterOnPage(const std::shared_ptr<PDFAnnotation> &annotation);
void undoableCenterOnPageHorizontally(const std::shared_ptr<PDFAnnotation> &annotation);

// Geometry of the bounds.
float width(const PDFAnnotation &annotation);
float height(const PDFAnnotation &annotation);
QPointF bottomLeft(const PDFAnnotation &annotation);
QPointF topRight(const PDFAnnotation &annotation);
float horizontalCenter(const PDFAnnotation &annotation);
float verticalCenter(const PDFAnnotation &annotation);
