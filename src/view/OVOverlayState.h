#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>

class OVObjectSelection;
class OVShape;
class OVTextBox;
class PDFAnnotation;
class PDFPage;

// What the editing view's overlays show of its state, for one page: the
// overlays are drawn from this alone, so each gesture only sets it.
struct OVOverlayState {
    // The view's mode (0 browse … 5 page splitting) and its screen pixels
    // per point.
    int viewMode = 0;
    double scale = 1;
    // Crop, bleed, trim and art boxes framed: bits 0 to 3.
    unsigned onScreenDisplayBoxes = 0;

    const OVObjectSelection *selection = nullptr;
    // Not drawn while edited in place.
    const OVTextBox *textBoxBeingEdited = nullptr;

    // The gesture: a creation tool armed (its code), a drag under way, a
    // rubber band selecting, on the mouse-down page (this one or not).
    bool toolArmed = false;
    int actionType = -1;
    bool dragging = false;
    bool dragSelectingObjects = false;
    bool isMouseDownPage = false;
    // Page points of the mouse-down page: the rubber band or the frame of
    // the object being made; the mouse at mouse-down and now.
    QRectF feedbackRect;
    QPointF mouseDownPagePoint;
    QPointF currentMousePagePoint;
    QPainterPath freehandPath;
    // The polyline being drawn on this page, in the objects' space.
    const OVShape *polyLine = nullptr;
    int polygonSides = 3;

    // An annotation's badge dragged onto another to reorder them.
    bool draggingAnnotationIndexLabel = false;
    std::shared_ptr<PDFAnnotation> hoveredAnnotation;

    // Page splitting, on the page to split.
    bool isPageToSplit = false;
    bool verticalSplit = true;
    QPointF splitPoint;
    bool showPageSplitHelpText = false;
};
