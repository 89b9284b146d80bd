#pragma once

#include "platform/pdf/PDFBorder.h"

#include <QList>

#include <memory>

class PDFAnnotation;

// Undoable changes of an annotation's border. A border knows neither its
// annotation nor its page, so each takes owner, the annotation whose border
// it is: the change goes to the undo manager of owner's document and marks
// that document dirty. Border changes stamp nothing.
void undoableSetDashPattern(const std::shared_ptr<PDFBorder> &border, const QList<double> &pattern,
                            const std::shared_ptr<PDFAnnotation> &owner);
void undoableSetHorizontalCornerRadius(const std::shared_ptr<PDFBorder> &border, float radius,
                                       const std::shared_ptr<PDFAnnotation> &owner);
void undoableSetVerticalCornerRadius(const std::shared_ptr<PDFBorder> &border, float radius,
                                     const std::shared_ptr<PDFAnnotation> &owner);
void undoableSetLineWidth(const std::shared_ptr<PDFBorder> &border, float width,
                          const std::shared_ptr<PDFAnnotation> &owner);
void undoableSetStyle(const std::shared_ptr<PDFBorder> &border, PDFBorder::Style style,
                      const std::shared_ptr<PDFAnnotation> &owner);

// Posts the redisplay and attribute notifications of a border change: the
// border is the notifications' object, owner their "object" entry, and the
// area to redraw is rect (owner's redisplay area when empty).
void propagateChangesWithOwner(const PDFBorder &border, const std::shared_ptr<PDFAnnotation> &owner,
                               const QRectF &rect = QRectF());
