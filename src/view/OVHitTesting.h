#pragma once

#include "document/OVSelectableObject.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <memory>

class OVObjectSelection;
class OVPDFPage;
class OVShape;
class PDFAnnotation;
class PDFAnnotationLine;

// The geometric questions the editing view asks while the mouse moves and
// clicks: which object of a page lies under a point, which of its handles,
// which objects a rubber band catches. Everything is in the page's PDF user
// space, y up. scale is screen pixels per point (the zoom times the
// screen's pixels per point at 100 %): handles measure 7 pixels at any zoom.
namespace OVHitTesting {

// Handle codes, laid out like a keypad turned on its side; for a drawn line
// 3 is its start, 9 its end and 5 its stroke; for a polyline code n is its
// point n - 1.
enum Thumb : int {
    NoThumb = 0,
    TopLeft = 1,
    LeftMiddle = 2,
    BottomLeft = 3,
    TopMiddle = 4,
    Centre = 5,
    BottomMiddle = 6,
    TopRight = 7,
    RightMiddle = 8,
    BottomRight = 9,
    CalloutEnd = 10,
    CalloutKnee = 11,
};

// The eight handles of rect, for codes 1, 2, 3, 4, 6, 7, 8, 9 in that order.
QList<QRectF> resizeThumbsForRect(const QRectF &rect, double scale);
// The code of the handle of rect under point, 0 for none.
int thumbForPointInRect(const QPointF &point, const QRectF &rect, double scale);
// The code of the shape's handle at index of its own list of handles.
int thumbForShapeHandleIndex(int index, bool pointBased);
// The code of the handle of shape under point; 0 for none and for a member
// of a group, whose group stands for it.
int thumbForPointOnShape(const QPointF &point, const OVShape &shape, double scale);

// The handles of a line annotation's ends, fixed in points.
QRectF lineStartThumbForLine(const PDFAnnotationLine &line);
QRectF lineEndThumbForLine(const PDFAnnotationLine &line);

// From page space into a turned shape's upright frame, and back; the
// identity for an object that does not turn.
QTransform transformForShape(const OVSelectableObject &object);
QTransform counterTransformForShape(const OVSelectableObject &object);

// The union of the objects' bounds; the zero rectangle for none.
QRectF collectiveBoundsOfObjects(const QList<OVSelectableObject> &objects);

// The shape of page under point, or null, and in *thumb (when given) the
// handle or line part hit. Handles and lines of selected shapes come first;
// then, of the selected shapes whose outline holds the point, the one
// selected first (the active one only when no other does); then the page's
// topmost shape. The active object counts only on page.
std::shared_ptr<OVShape> hitTestShapesOnPage(const OVPDFPage &page, const QPointF &point,
                                             const OVObjectSelection &selection, double scale, int *thumb);
// What the pointer hovers on page: the shape hitTestShapesOnPage finds with
// its handle (thumb), and the one it finds when handles are left out.
struct ShapeHover {
    std::shared_ptr<OVShape> shape;
    int thumb = NoThumb;
    std::shared_ptr<OVShape> under;
};
// Tests the page once unless a handle was hit, where the rest of the
// selection may lie under the pointer.
ShapeHover hoverShapesOnPage(const OVPDFPage &page, const QPointF &point, const OVObjectSelection &selection,
                             double scale);
// Brings caught, a rubber band's live result, up to date with rect on page:
// adds the shapes whose outline meets rect, drops the others of page.
void hitTestShapesOnPageInRect(const OVPDFPage &page, const QRectF &rect, QList<OVSelectableObject> &caught);

// The annotation of page under point, or null, with the handle code hit in
// thumb: the active annotation (on page) by its bounds or handles, then the
// topmost selected one hit, else the topmost one hit.
std::shared_ptr<PDFAnnotation> hitTestAnnotationsOnPage(const OVPDFPage &page, const QPointF &point,
                                                        const OVObjectSelection &selection, double scale,
                                                        int &thumb);
// As for shapes: annotations are caught when their bounds meet rect.
void hitTestAnnotationsOnPageInRect(const OVPDFPage &page, const QRectF &rect, QList<OVSelectableObject> &caught);

// Whether point lies within 4 points of the split line through splitPoint,
// both ends included: vertical is a line of constant x.
bool pointGrabsSplitLine(const QPointF &point, const QPointF &splitPoint, bool vertical);

// A nudge of (dx, dy) on screen, moved into the user space of a page
// turned by rotation degrees.
QPointF nudgeStepForRotation(double dx, double dy, int rotation);

} // namespace OVHitTesting
