/*
 * Paints what the editing view shows on top of a page: marquees, handles, index labels, tool
 * outlines, selection bands, page box frames and the split guide. drawOverlays chooses the layers
 * from the view mode and drag flags in OVOverlayState, which is only read; drawSplitGuide is a
 * separate entry for mode 5. Callers pass a painter without the page's transform, since the
 * helpers apply it themselves. Thin lines and handles go through DevicePixels, which takes over
 * the painter until it is destroyed. The functions for margins, labels and box frames only compute
 * values and need no painter.
 */
#include "OVPageOverlays.h"

#include "OVHitTesting.h"
#include "OVObjectSelection.h"
#include "model/annotations/PDFAnnotation_IndexBadge.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/NSBezierPath_RoundRect.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeGeometry.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace OVPageOverlays {

namespace {

const QColor kMarqueeMagenta(255, 0, 255);
const QColor kHandleFill = QColor::fromRgbF(0.666, 0.666, 0.666);
const QColor kLockedActiveHandleFrame = QColor::fromRgbF(0.5, 0.5, 1.0);

// Codes of selectionInfoOrigin.
enum LabelPlace { Left = 1, Top = 2, Right = 4, Bottom = 8, BelowCentre = 18, AboveCentre = 24 };

QFont labelFont()
{
    QFont font(QStringLiteral("Helvetica"));
    // A pixel size counts in the painter's own units, so a label grows with the page when the
    // painter is scaled. Measuring and drawing both use this font, or the backdrop would not fit
    // the text.
    font.setPixelSize(12);
    return font;
}

// Drawing on whole device pixels: a painter whose world transform counts
// device pixels, and the map from the page space it had.
class DevicePixels
{
public:
    // pageSpace leads from page space to the painter's present coordinates; it is the identity
    // when the painter is already in page space.
    DevicePixels(QPainter *painter, const QTransform &pageSpace) : m_painter(painter)
    {
        // A painter without a device, or a ratio that is not positive, counts as 1.
        const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        m_ratio = ratio > 0 ? ratio : 1;
        // Qt applies transforms from left to right, so the device transform is the world transform
        // followed by the rest. Multiplying by the inverse of the world leaves just that rest.
        const QTransform device = painter->deviceTransform();
        // What the device adds under the world transform: the pixel ratio
        // and where the widget lies in its window.
        const QTransform underWorld = painter->worldTransform().inverted() * device;
        // Must be computed before the world transform is replaced. With a world scale of 1.5 and a
        // pixel ratio of 2, x = 100 in page space lands on pixel 300.
        m_toDevice = pageSpace * device;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Cancels what the device adds, so one unit is now one device pixel.
        painter->setWorldTransform(underWorld.inverted());
    }
    // Restoring here pairs with the save in the constructor. Until then everything drawn on the
    // painter is in pixels, which is why callers close a scope before they draw text in page
    // space.
    ~DevicePixels() { m_painter->restore(); }
    // A copy would restore the painter a second time.
    DevicePixels(const DevicePixels &) = delete;
    DevicePixels &operator=(const DevicePixels &) = delete;

    double ratio() const { return m_ratio; }
    // rect on whole pixels; its frame drawn with drawRect covers them.
    QRect frameRect(const QRectF &pageRect) const
    {
        // Rounds outward: an extent from 10.2 to 20.7 becomes pixels 10 to 20, 11 in all. The
        // width returned is 10, because drawRect with a thin pen covers one pixel more than its
        // width.
        const QRect pixels = m_toDevice.mapRect(pageRect).toAlignedRect();
        return pixels.adjusted(0, 0, -1, -1);
    }
    // A square of side screen pixels (times the pixel ratio) on point.
    QRect square(const QPointF &pageCentre, double side) const
    {
        const QPointF centre = m_toDevice.map(pageCentre);
        // A side of 7 is 7 pixels at ratio 1 and 14 at ratio 2. At ratio 1 a centre at 100 starts
        // the square at 97, so it covers 97 to 103.
        const int pixels = int(std::lround(side * m_ratio));
        return QRect(int(std::lround(centre.x() - pixels / 2.0)), int(std::lround(centre.y() - pixels / 2.0)),
                     pixels, pixels);
    }
    QPainterPath path(const QPainterPath &pagePath) const { return m_toDevice.map(pagePath); }
    // Takes the full pixel area and subtracts one itself, so a square of 7 is framed within its 7
    // pixels. A pen of width 0 is one pixel wide at any zoom.
    void frame(const QRect &pixels, const QColor &color)
    {
        m_painter->setBrush(Qt::NoBrush);
        m_painter->setPen(QPen(color, 0));
        m_painter->drawRect(pixels.adjusted(0, 0, -1, -1));
    }
    // The path is mapped to pixels before it is drawn, so zoom moves the line but does not thicken
    // it.
    void stroke(const QPainterPath &pagePath, const QColor &color)
    {
        QPen pen(color, 0);
        pen.setJoinStyle(Qt::RoundJoin);
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPath(path(pagePath));
    }
    // A handle: filled in light gray and framed, 7 screen pixels in all.
    void handle(const QRectF &pageThumb, const QColor &frameColor, bool filled = true)
    {
        // Only the centre of the thumb counts; its size in page space is ignored, which keeps
        // handles equally large at any zoom.
        const QRect pixels = square(pageThumb.center(), 7);
        if (filled)
            m_painter->fillRect(pixels, kHandleFill);
        frame(pixels, frameColor);
    }
    QPainter *painter() const { return m_painter; }

private:
    QPainter *m_painter;
    QTransform m_toDevice;
    double m_ratio = 1;
};

// A path rather than a rectangle, because mapping it through a rotation keeps the turned corners,
// while mapRect would give the upright box around them.
QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// A rectangle's frame on whole pixels: the outline the user sees as exact.
void framePixelExact(DevicePixels &device, const QRectF &pageRect, const QColor &color)
{
    // frameRect and frame each take one off the size, so one is added back: 11 pixels become 10,
    // then 11, and the frame covers 11.
    device.frame(device.frameRect(pageRect).adjusted(0, 0, 1, 1), color);
}

void fillAndFrameBand(QPainter *painter, const QRectF &band)
{
    // 26 of 255 is about 10% black. The frame lies over the fill, so the rim comes to about 19%.
    const QColor shade(0, 0, 0, 26);
    painter->fillRect(band, shade);
    DevicePixels device(painter, QTransform());
    framePixelExact(device, band, shade);
}

bool isDragSelecting(const OVOverlayState &state)
{
    return state.dragSelectingObjects;
}

// Handles disappear while objects are dragged, but stay during a marquee drag, where they show
// what is selected so far.
bool showsHandles(const OVOverlayState &state)
{
    return !state.dragging || isDragSelecting(state);
}

void drawMarqueeForShape(DevicePixels &device, const OVShape &shape, bool active)
{
    // Members of a group get no outline of their own; the group is outlined as one.
    if (shape.group())
        return;
    QColor red(255, 0, 0);
    if (active)
        red.setAlphaF(0.6f);
    // Lines and classes derived from them are outlined by their two end points. The test for a
    // group is on the exact type, and its box is turned by the group's own transform.
    if (const auto *line = dynamic_cast<const OVLine *>(&shape)) {
        QPainterPath segment;
        segment.moveTo(line->startPoint());
        segment.lineTo(line->endPoint());
        device.stroke(segment, red);
    } else if (typeid(shape) == typeid(OVObjectGroup)) {
        device.stroke(shape.currentTransform().map(rectPath(shape.bounds())), red);
    } else {
        device.stroke(shape.rotatedPath(), red);
    }
}

void drawHandlesForShape(DevicePixels &device, const OVShape &shape, const OVOverlayState &state)
{
    // Uses the selection without a null check: drawOverlays returns before this point when there
    // is none.
    if (shape.group() || !state.selection->containsShape(&shape) || !showsHandles(state))
        return;
    const bool active = state.selection->active().shape.get() == &shape;
    // Active handles are blue, or pale blue when locked; the others are black, or gray when
    // locked.
    const QColor frame = shape.isLocked() ? (active ? kLockedActiveHandleFrame : QColor(Qt::gray))
                                          : (active ? QColor(Qt::blue) : QColor(Qt::black));
    for (const QRectF &thumb : shape.selectionThumbsForScaleFactor(float(state.scale)))
        device.handle(thumb, frame);
}

void drawShapeMarquees(QPainter *painter, const OVPDFPage &page, const OVOverlayState &state)
{
    // Shapes live in the space of objectsTransform, not that of the display box which annotations
    // use.
    DevicePixels device(painter, page.objectsTransform());
    for (const std::shared_ptr<OVPageObject> &object : page.pageObjects()) {
        const auto *shape = dynamic_cast<const OVShape *>(object.get());
        // The text box being edited shows neither outline nor handles.
        if (!shape || shape == state.textBoxBeingEdited)
            continue;
        const bool active = state.selection->active().shape.get() == shape;
        drawMarqueeForShape(device, *shape, active);
        drawHandlesForShape(device, *shape, state);
    }
}

void drawAnnotationHandles(DevicePixels &device, const PDFAnnotation &annotation, const OVOverlayState &state,
                           const QColor &frame, bool filled)
{
    for (const QRectF &thumb : OVHitTesting::resizeThumbsForRect(annotation.bounds(), state.scale))
        device.handle(thumb, frame, filled);
}

// Draws the other annotations first, then their index labels, and the active one last, so that it
// lies on top.
void drawAnnotationMarquees(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state)
{
    painter->save();
    // Added to the present transform, so the painter is in page space from here on and
    // DevicePixels gets the identity.
    painter->setTransform(page.transformForBox(box), true);
    const std::shared_ptr<PDFAnnotation> &active = state.selection->active().annotation;
    const QList<std::shared_ptr<PDFAnnotation>> annotations = page.annotations();
    {
        // The scope around this ends before the index labels are drawn, because they need the
        // painter back in page space.
        DevicePixels device(painter, QTransform());
        for (const std::shared_ptr<PDFAnnotation> &annotation : annotations) {
            if (annotation == active)
                continue;
            // A pop-up gets no frame, yet it does get handles when selected.
            if (annotation->kind() != PDFAnnotation::Kind::Popup)
                framePixelExact(device, annotation->bounds(), kMarqueeMagenta);
            if (state.selection->contains(OVSelectableObject::of(annotation)) && showsHandles(state))
                drawAnnotationHandles(device, *annotation, state, Qt::black, true);
        }
    }
    for (const std::shared_ptr<PDFAnnotation> &annotation : annotations) {
        // The hovered annotation shows no label of its own while a badge is held over it.
        if (annotation != active && annotation->kind() != PDFAnnotation::Kind::Popup &&
            annotation != state.hoveredAnnotation)
            drawIndexLabelInView(painter, *annotation);
    }
    // The active object may be on another page than the one being painted.
    if (active && active->page() == &page) {
        const bool popup = active->kind() == PDFAnnotation::Kind::Popup;
        if (!popup) {
            QColor marquee = kMarqueeMagenta;
            // While dragging, the frame fades to 30% so the content stays visible; links keep the
            // full colour.
            if (state.dragging && active->kind() != PDFAnnotation::Kind::Link)
                marquee.setAlphaF(0.3f);
            DevicePixels device(painter, QTransform());
            framePixelExact(device, active->bounds(), marquee);
        }
        // With nothing hovered the active annotation shows its usual label, or a green one at its
        // centre while its badge is dragged. Over another annotation the label turns orange. Over
        // itself none is drawn here, as drawDraggedIndexBadge draws the green one at the mouse.
        if (!popup && !state.hoveredAnnotation) {
            if (state.draggingAnnotationIndexLabel)
                drawIndexLabelStringAtPointWithColor(painter, indexLabelString(*active), active->bounds().center(),
                                                     Qt::green);
            else
                drawIndexLabelInView(painter, *active);
        } else if (!popup && state.hoveredAnnotation != active) {
            drawIndexLabelStringAtPointWithColor(painter, indexLabelString(*active), active->bounds().center(),
                                                 QColor(255, 128, 0));
        }
        DevicePixels device(painter, QTransform());
        QColor blue(Qt::blue);
        // During a drag the handles are faint, unfilled frames.
        if (state.dragging)
            blue.setAlphaF(0.25f);
        drawAnnotationHandles(device, *active, state, blue, !state.dragging);
    }
    painter->restore();
}

// The badge of the active annotation follows the mouse while it is dragged
// onto another annotation.
void drawDraggedIndexBadge(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state)
{
    const std::shared_ptr<PDFAnnotation> &active = state.selection->active().annotation;
    if (!state.draggingAnnotationIndexLabel || !active || active->page() != &page)
        return;
    painter->save();
    painter->setTransform(page.transformForBox(box), true);
    // Dividing by the scale keeps the distance to the pointer at 9 view units: at scale 1.5 that
    // is 6 page units along the page's y axis.
    const QPointF at = state.currentMousePagePoint + QPointF(0, 9 / state.scale);
    // Green over the annotation itself, orange over another one, the default colour over none.
    if (state.hoveredAnnotation) {
        const bool onItself = state.hoveredAnnotation == active;
        drawIndexLabelStringAtPointWithColor(painter, indexLabelString(*active), at,
                                             onItself ? QColor::fromRgbF(0, 1, 0, 0.85f) : QColor(255, 128, 0));
    } else {
        drawIndexLabelStringAtPointWithColor(painter, indexLabelString(*active), at);
    }
    painter->restore();
}

void drawAreaSelection(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state)
{
    const QRectF b = page.boundsForBox(box);
    QPainterPath mask;
    // With the odd-even rule the area inside both rectangles is crossed twice and stays clear, so
    // the page is dimmed around the band. 178 of 255 is about 70% black.
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(b.adjusted(1, 1, -1, -1));
    mask.addRect(state.feedbackRect);
    painter->fillPath(mask, QColor(0, 0, 0, 178));
    {
        DevicePixels device(painter, QTransform());
        framePixelExact(device, state.feedbackRect, Qt::gray);
    }
    for (const InfoLabel &label : areaSelectionLabels(state.feedbackRect, b, OVUnitTypeFromDefaults()))
        drawSelectionInfoString(painter, label.text, state.feedbackRect, label.code);
}

// Previews the shape that the armed tool will make. Action types without a case draw nothing.
void drawToolOutline(QPainter *painter, const OVOverlayState &state)
{
    QPainterPath outline;
    switch (state.actionType) {
    case 15: // text box
    case 16: // rectangle
        outline.addRect(state.feedbackRect);
        break;
    case 17:
        outline.addEllipse(state.feedbackRect);
        break;
    case 18:
        // The maximum is taken before the cast, since a negative count would become a huge
        // unsigned number. A count of 0 or 2 gives a triangle.
        outline = OV_polygonInRect(state.feedbackRect, unsigned(std::max(3, state.polygonSides)));
        break;
    case 19:
        // Follows the press and the pointer instead of feedbackRect, which would not tell which of
        // its two diagonals is meant.
        outline.moveTo(state.mouseDownPagePoint);
        outline.lineTo(state.currentMousePagePoint);
        break;
    default:
        return;
    }
    DevicePixels device(painter, QTransform());
    device.stroke(outline, Qt::black);
}

void drawDraggingFeedback(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state)
{
    painter->save();
    painter->setTransform(page.transformForBox(box), true);
    // Armed tools with action types 0 to 14 show the plain band, just as a marquee does; other
    // armed tools show their outline. Without a tool, mode 4 shows the area selection with its
    // measurements.
    const bool annotationTool = state.toolArmed && state.actionType >= 0 && state.actionType <= 14;
    if (state.toolArmed && !annotationTool)
        drawToolOutline(painter, state);
    else if (!state.toolArmed && state.viewMode == 4)
        drawAreaSelection(painter, page, box, state);
    else
        fillAndFrameBand(painter, state.feedbackRect);
    painter->restore();
}

void drawDisplayBoxFrames(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, unsigned mask)
{
    const QList<BoxFrame> frames = displayBoxFrames(page, mask);
    if (frames.isEmpty())
        return;
    // The page transform goes in as page space, so the painter itself needs no change.
    DevicePixels device(painter, page.transformForBox(box));
    for (const BoxFrame &frame : frames)
        framePixelExact(device, frame.rect, frame.color);
}

} // namespace

// A box is listed only if its bit is set and it differs from the box it is compared with. A page
// whose boxes are all equal therefore gives an empty list, whatever the mask.
QList<BoxFrame> displayBoxFrames(const PDFPage &page, unsigned mask)
{
    struct Framed {
        PDFDisplayBox box;
        PDFDisplayBox comparedWith;
        QColor color;
    };
    // The order of the rows fixes the bits: crop is 1, bleed 2, trim 4 and art 8, so a mask of 5
    // asks for crop and trim.
    const Framed framed[] = {{PDFDisplayBox::Crop, PDFDisplayBox::Media, Qt::red},
                             {PDFDisplayBox::Bleed, PDFDisplayBox::Crop, Qt::blue},
                             {PDFDisplayBox::Trim, PDFDisplayBox::Crop, Qt::green},
                             {PDFDisplayBox::Art, PDFDisplayBox::Crop, QColor(255, 128, 0)}};
    QList<BoxFrame> frames;
    for (int bit = 0; bit < 4; ++bit) {
        const Framed &f = framed[bit];
        const QRectF rect = page.boundsForBox(f.box);
        if ((mask & (1u << bit)) && !OVSameRect(rect, page.boundsForBox(f.comparedWith)))
            frames.append({rect, f.color});
    }
    return frames;
}

// The result is four distances packed in a QRectF, not an area: x is left, y bottom, width right
// and height top. In a box of 0, 0, 612, 792, a band at (100, 50) measuring 200 by 300 gives 100,
// 50, 312 and 442.
QRectF selectionMargins(const QRectF &band, const QRectF &box)
{
    // An unbounded band has no far edge to measure, so its distance is set to 0.
    const double right = std::isinf(band.width()) ? 0 : (box.x() + box.width()) - (band.x() + band.width());
    const double top = std::isinf(band.height()) ? 0 : (box.y() + box.height()) - (band.y() + band.height());
    return QRectF(std::max(0.0, band.x()), std::max(0.0, band.y()), right, top);
}

QString measurement(double points, OVUnitType unit)
{
    // At 72 points to the unit, 100 points read as 1.389, followed by a space and the unit's short
    // name.
    return QString::asprintf("%2.3f ", points / OVPointsPerUnit(unit)) + OVShortUnitTypeString(unit);
}

// Labels appear only where the band has room for them. A band of 200 by 60 shows all four margins
// but not its own size, which needs more than 220 by 110. A band of exactly 160 shows no left or
// right label.
QList<InfoLabel> areaSelectionLabels(const QRectF &band, const QRectF &box, OVUnitType unit)
{
    const QRectF margins = selectionMargins(band, box);
    QList<InfoLabel> labels;
    if (band.width() > 160) {
        labels.append({measurement(margins.x(), unit), Left});
        labels.append({measurement(margins.width(), unit), Right});
    }
    if (band.height() > 50) {
        labels.append({measurement(margins.height(), unit), Top});
        labels.append({measurement(margins.y(), unit), Bottom});
    }
    if (band.width() > 220 && band.height() > 110) {
        labels.append({measurement(band.width(), unit), BelowCentre});
        labels.append({measurement(band.height(), unit), AboveCentre});
    }
    return labels;
}

// Returns the lower left corner of the text in a space with y up, so the top edge is y plus
// height. For a rectangle at (100, 50) of 200 by 300 and a text of 40 by 14, Left gives (108,
// 193).
QPointF selectionInfoOrigin(int code, const QRectF &r, const QSizeF &textSize)
{
    const double w = textSize.width(), h = textSize.height();
    const QPointF c = r.center();
    switch (code) {
    case Left:
        return {r.x() + 8, c.y() - h / 2};
    case Top:
        return {c.x() - w / 2, r.y() + r.height() - h - 8};
    case Right:
        return {r.x() + r.width() - w - 8, c.y() - h / 2};
    case Bottom:
        return {c.x() - w / 2, r.y() + 8};
    case BelowCentre:
        // The two centre labels keep clear of each other: a text 14 high spans 20 to 6 below the
        // centre here, and 8 to 22 above it in the next case.
        return {c.x() - w / 2, c.y() - h - 6};
    case AboveCentre:
        return {c.x() - w / 2, c.y() + h - 6};
    default:
        return {c.x() - w / 2, c.y() - h / 2};
    }
}

void drawSelectionInfoString(QPainter *painter, const QString &text, const QRectF &rect, int code)
{
    const QFont font = labelFont();
    // Flags of 0 let line breaks count, so a help text of several lines is measured at its full
    // height.
    const QSizeF size = QFontMetricsF(font).size(0, text);
    // p is the lower left corner, while drawing starts at the top. With p at y = 193 and a height
    // of 14, the flipped frame begins at 207 and runs down to 193.
    const QPointF p = selectionInfoOrigin(code, rect, size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Page space has y up: the text is set upright in a flipped frame on it.
    painter->translate(p.x(), p.y() + size.height());
    painter->scale(1, -1);
    const QRectF textRect(QPointF(0, 0), size);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 178));
    // The backdrop reaches 8 units past the text at each side. selectionInfoOrigin insets side
    // labels by the same 8, so their backdrop ends flush with the rectangle.
    painter->drawRoundedRect(textRect.adjusted(-8, -7, 8, 7), 12, 8);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

void drawOverlays(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state)
{
    painter->save();
    // Box frames do not depend on the mode or the selection, so they come before the test that may
    // return.
    if (state.onScreenDisplayBoxes)
        drawDisplayBoxFrames(painter, page, box, state.onScreenDisplayBoxes);
    const bool editing = state.viewMode >= 1 && state.viewMode <= 4;
    if (!state.selection || !(editing || state.toolArmed || state.dragSelectingObjects)) {
        painter->restore();
        return;
    }
    // While a freehand path is being drawn it replaces marquees, handles and bands.
    if (!state.freehandPath.isEmpty()) {
        DevicePixels device(painter, page.objectsTransform());
        device.stroke(state.freehandPath, Qt::black);
    } else if (state.viewMode == 4 && !state.feedbackRect.isEmpty()) {
        // The band is in the coordinates of the page where the press landed, so other pages must
        // not draw it.
        if (state.isMouseDownPage)
            drawDraggingFeedback(painter, page, box, state);
    } else {
        if ((state.toolArmed || state.dragSelectingObjects) && state.dragging) {
            if (state.dragSelectingObjects && state.viewMode == 2)
                drawShapeMarquees(painter, page, state);
            else if (state.dragSelectingObjects && state.viewMode == 1)
                drawAnnotationMarquees(painter, page, box, state);
            if (state.isMouseDownPage)
                drawDraggingFeedback(painter, page, box, state);
        }
        if (state.viewMode == 2 || state.viewMode == 3)
            drawShapeMarquees(painter, page, state);
        // The dragged badge comes after the marquees so that it stays on top of them.
        if (state.viewMode == 1 || state.viewMode == 3) {
            drawAnnotationMarquees(painter, page, box, state);
            drawDraggedIndexBadge(painter, page, box, state);
        }
    }
    // The unfinished poly line is painted last, over whichever layers were chosen above.
    if (state.polyLine) {
        painter->save();
        painter->setTransform(page.objectsTransform(), true);
        state.polyLine->drawWithBox(painter, box);
        painter->restore();
    }
    painter->restore();
}

// Drawn as the page shows, turned or not: the line upright or level as the
// command asks, its label and the help text upright below the split point.
void drawSplitGuide(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state)
{
    if (state.viewMode != 5 || !state.isPageToSplit)
        return;
    // Works in the coordinates of the page as shown, so on a turned page a vertical split still
    // has an upright guide. The split point itself is stored in page space and mapped here.
    const QTransform shown = page.transformForBox(box);
    const QRectF media = shown.mapRect(page.boundsForBox(PDFDisplayBox::Media));
    const QPointF split = shown.map(state.splitPoint);
    QPainterPath guide;
    if (state.verticalSplit) {
        guide.moveTo(split.x(), media.top());
        guide.lineTo(split.x(), media.bottom());
    } else {
        guide.moveTo(media.left(), split.y());
        guide.lineTo(media.right(), split.y());
    }
    {
        // Ends with its scope: the labels below need the painter's own coordinates again.
        DevicePixels device(painter, QTransform());
        device.stroke(guide, QColor::fromRgbF(1, 0, 0, 0.8f));
    }
    const OVUnitType unit = OVUnitTypeFromDefaults();
    // With y up, bottom() of the rectangle is the upper edge on screen. For a height of 792 from 0
    // and a split at 300, the up arrow reads 492 points and the down arrow 300, each converted to
    // the unit.
    const QString text =
        state.verticalSplit
            ? QStringLiteral("← ") + measurement(split.x() - media.x(), unit) + QStringLiteral("   ") +
                  measurement(media.right() - split.x(), unit) + QStringLiteral(" →")
            : QStringLiteral("↑ ") + measurement(media.bottom() - split.y(), unit) + QStringLiteral("   ↓ ") +
                  measurement(split.y() - media.y(), unit);
    const QSizeF size = QFontMetricsF(labelFont()).size(Qt::TextSingleLine, text);
    QRectF label(QPointF(0, split.y() + 16), size);
    if (state.verticalSplit) {
        label.moveLeft(split.x() - size.width() / 2);
        // Keeps the label 16 units inside the page. The inner maximum keeps the upper limit from
        // falling below the lower one, which std::clamp forbids: on a page 100 wide, a label of
        // 120 would give -36, so 16 is used for both.
        label.moveLeft(std::clamp(label.left(), media.left() + 16, std::max(media.left() + 16, media.right() - 16 - size.width())));
    } else {
        label.moveLeft(media.center().x() - size.width() / 2);
        // Near the upper edge the label is pushed down to stay 16 units inside the page.
        label.moveBottom(std::min(label.bottom(), media.bottom() - 16));
    }
    // Code 0 centres the text, and the rectangle has the size of the text, so it lands exactly
    // there.
    drawSelectionInfoString(painter, text, label, 0);
    if (!state.showPageSplitHelpText)
        return;
    const QString help = QCoreApplication::translate(
        "Localizable", state.verticalSplit
                           ? "Drag divider or use left/right keys to set split point.\nHit return to split page.\n"
                             "Hit option-return to split selected pages.\nBring up the contextual menu for these options."
                           : "Drag divider or use up/down keys to set split point.\nHit return to split page.\n"
                             "Hit option-return to split selected pages.\nBring up the contextual menu for these options.");
    const QSizeF helpSize = QFontMetricsF(labelFont()).size(0, help);
    // Centred on the label rather than on the split line, so it follows the label when that is
    // held back at a page edge.
    const QRectF helpRect(QPointF(label.center().x() - helpSize.width() / 2, split.y() - helpSize.height() - 16),
                          helpSize);
    drawSelectionInfoString(painter, help, helpRect, 0);
}

} // namespace OVPageOverlays
