#pragma once

#include "model/pages/OVPageObject.h"
#include "platform/core/ArchiveCoding.h"
#include "platform/pdf/PDFDisplayBox.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

class OVLine;
class OVObjectGroup;
class OVShapeOwner;
class PDFOrvelDocumentServices;
class QPainter;
class QPen;
class UndoManager;
struct OVLastUsedDrawingAttributes;

// An object the editor itself draws over a PDF page: the base of rectangles,
// ovals, polygons, lines and the other kinds. Its page owns it (through a
// std::shared_ptr in the page's list of objects) and it keeps a plain pointer
// back; through that page it reaches its own document, whose undo manager
// records its changes.
//
// Geometry is in PDF user space (y up). bounds() is the unrotated frame;
// rotation() turns the outline clockwise, in degrees, about the frame's
// centre. drawnPath() caches the outline as drawn: path() under the rotation.
// The plain setters change one field and nothing else; the undoable setters
// (OVShape_Changes.cpp) also register their inverse, announce the change and
// remember the value for the next new object.
class OVShape : public OVPageObject, public ArchiveCoding, public std::enable_shared_from_this<OVShape>
{
public:
    // Stroke styles: 0 none, 1 solid, 2 to 7 the dash presets of
    // dashPatterns(), 8 a dash of the user's own.
    enum : unsigned { NoStroke = 0, SolidStroke = 1 };

    // A shape on no page in (0, 0, 10, 10).
    OVShape();
    OVShape(OVShapeOwner *page, const QRectF &bounds);
    ~OVShape() override;
    OVShape(const OVShape &) = delete;
    OVShape &operator=(const OVShape &) = delete;

    // A new shape of the same kind on the same page with the same fields and
    // callout, in no group.
    virtual std::shared_ptr<OVShape> copy() const = 0;
    std::shared_ptr<OVPageObject> copyObject() const override { return copy(); }

    OVShapeOwner *page() const override { return m_page; }
    void setPage(OVShapeOwner *page) override { m_page = page; }
    OVObjectGroup *group() const { return m_group; }
    void setGroup(OVObjectGroup *group) { m_group = group; }

    // ---- Geometry ----
    QRectF bounds() const { return m_bounds; }
    // Moves the callout with the frame and rebuilds the drawn outline; during
    // a live resize keeps the outline where the user sees it (see
    // setResize).
    virtual void setBounds(const QRectF &bounds);
    QSizeF size() const { return m_bounds.size(); }
    void setSize(const QSizeF &size);
    virtual double width() const;
    virtual double height() const;
    virtual QPointF bottomLeft() const;
    virtual QPointF topRight() const;
    virtual double horizontalCenter() const;
    virtual double verticalCenter() const;
    static QSizeF minSize() { return QSizeF(1, 1); }

    virtual float rotation() const { return m_rotation; }
    // Stores the angle as it is and rebuilds the drawn outline.
    virtual void setRotation(float degrees);
    // The clockwise turn by degrees about the centre of bounds().
    QTransform transformForRotation(float degrees) const;
    // Rebuilds currentTransform() for rotation() about centerPoint().
    void rotateTransform();
    QTransform currentTransform() const { return m_currentTransform; }
    QPointF centerPoint() const { return m_centerPoint; }
    // The bounding box of bounds() turned by degrees about its centre.
    QRectF boundsForRotation(float degrees) const;
    QRectF rotatedBounds() const { return boundsForRotation(m_rotation); }

    // The unrotated outline: here bounds() with corners rounded by the two
    // radii.
    virtual QPainterPath path() const;
    QPainterPath pathForRotation(float degrees) const;
    QPainterPath rotatedPath() const { return pathForRotation(m_rotation); }
    QPainterPath drawnPath() const { return m_drawnPath; }
    // Gives a new shape the drawing attributes the user last gave any
    // object (plain setters: no undo). Colours and a dash pattern not chosen
    // yet leave the shape's own. A new shape has no callout end, so the
    // callout flags are not taken.
    virtual void useCommonRecentValues(const OVLastUsedDrawingAttributes &last);

    // Rebuilds drawnPath() from path() and currentTransform(), after plain
    // setters changed the outline.
    void refresh();

    QSizeF originalSize() const { return m_originalSize; }
    void setOriginalSize(const QSizeF &size) { m_originalSize = size; }

    // Live resize: the view sets resize before each drag step's bounds
    // change, which then re-centres the frame on the outline as drawn and
    // leaves resized set; finalizeResize() at the end of the drag turns the
    // rotation about the new centre.
    bool resize() const { return m_resize; }
    void setResize(bool resize) { m_resize = resize; }
    bool resized() const { return m_resized; }
    virtual void finalizeResize();

    // ---- Callout: a leader line from the frame to calloutEnd(), bent at
    // calloutKnee() when hasCalloutKnee(). A point at (0, 0) is not set. ----
    bool hasCallout() const { return m_hasCallout; }
    void setHasCallout(bool hasCallout) { m_hasCallout = hasCallout; }
    bool hasCalloutKnee() const { return m_hasCalloutKnee; }
    void setHasCalloutKnee(bool hasKnee) { m_hasCalloutKnee = hasKnee; }
    QPointF calloutStart() const { return m_calloutStart; }
    void setCalloutStart(const QPointF &point) { m_calloutStart = point; }
    QPointF calloutEnd() const { return m_calloutEnd; }
    void setCalloutEnd(const QPointF &point) { m_calloutEnd = point; }
    QPointF calloutKnee() const { return m_calloutKnee; }
    void setCalloutKnee(const QPointF &point) { m_calloutKnee = point; }
    // Gives each unset point its place below the frame's bottom edge, then
    // anchors the start.
    void setupCallout();
    // Moves calloutStart() to the point of the frame's outline nearest to
    // point, unless point lies strictly inside the frame.
    void adjustCalloutStartToPoint(const QPointF &point);

    // ---- Appearance ----
    bool constrainsProportions() const { return m_constrainsProportions; }
    void setConstrainsProportions(bool constrains) { m_constrainsProportions = constrains; }
    bool drawsFill() const { return m_drawsFill; }
    void setDrawsFill(bool drawsFill) { m_drawsFill = drawsFill; }
    unsigned strokeStyle() const { return m_strokeStyle; }
    void setStrokeStyle(unsigned style) { m_strokeStyle = style; }
    float lineWidth() const { return m_lineWidth; }
    void setLineWidth(float width) { m_lineWidth = width; }
    // 0 miter, 1 round, 2 bevel.
    unsigned lineJoinStyle() const { return m_lineJoinStyle; }
    void setLineJoinStyle(unsigned style) { m_lineJoinStyle = style; }
    // 0 butt, 1 round, 2 square.
    unsigned lineCapStyle() const { return m_lineCapStyle; }
    void setLineCapStyle(unsigned style) { m_lineCapStyle = style; }
    // Multiplies the alpha of every colour the shape draws with.
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = opacity; }
    // An invalid colour (none, as read from an archive without one) is not
    // drawn.
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color) { m_strokeColor = color; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    // See OVBlendMode.h; applies to the fill only.
    int fillBlendMode() const { return m_fillBlendMode; }
    void setFillBlendMode(int mode) { m_fillBlendMode = mode; }
    float horizontalCornerRadius() const { return m_horizontalCornerRadius; }
    void setHorizontalCornerRadius(float radius) { m_horizontalCornerRadius = radius; }
    float verticalCornerRadius() const { return m_verticalCornerRadius; }
    void setVerticalCornerRadius(float radius) { m_verticalCornerRadius = radius; }
    // Dash and gap lengths, each taken as a whole number; empty is solid.
    QList<double> dashPattern() const { return m_dashPattern; }
    void setDashPattern(const QList<double> &pattern) { m_dashPattern = pattern; }
    bool usesEvenOddRule() const { return m_usesEvenOddRule; }
    void setUsesEvenOddRule(bool evenOdd) { m_usesEvenOddRule = evenOdd; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    // Dash lengths are multiplied by the line width.
    bool linkStrokePatternToLineWidth() const { return m_linkStrokePatternToLineWidth; }
    void setLinkStrokePatternToLineWidth(bool link) { m_linkStrokePatternToLineWidth = link; }
    float strokePatternPhase() const { return m_strokePatternPhase; }
    void setStrokePatternPhase(float phase) { m_strokePatternPhase = phase; }

    // The six dash presets of stroke styles 2 to 7.
    static const QList<QList<double>> &dashPatterns();
    // The dash lengths in points the stroke uses: the pattern's whole
    // numbers, times the line width when linked to it.
    QList<double> dashLengths() const;

    // ---- Drawing and hit testing (OVShape_Drawing.cpp) ----
    // Paints the shape in PDF user space (the painter's y grows upwards), on
    // screen and into PDF alike.
    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    virtual void drawStrokeAndFill(QPainter *painter) const;
    void drawCalloutWithBox(QPainter *painter, PDFDisplayBox box) const;
    // A fill under a blend mode PDF names goes out grouped under that blend
    // mode, so that other readers blend it; the rest as painted.
    std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const override;
    // Whether the drawn outline touches rect.
    virtual bool hasPointInRect(const QRectF &rect) const;
    // The handles as squares of side 7/scale: the four corners (bottom-left,
    // bottom-right, top-right, top-left) and the middles of the top, right,
    // bottom and left edges, turned with the shape; then the callout's end
    // and knee, when shown.
    virtual QList<QRectF> selectionThumbsForScaleFactor(float scale) const;

    // ---- Changes (OVShape_Changes.cpp) ----
    // The services of the document that owns the shape; null when the shape
    // lies on no page of a document, and then its changes are not recorded
    // for undo.
    PDFOrvelDocumentServices *documentServices() const;
    UndoManager *undoManager() const;
    // Posts the change pair of notifications asking to redraw
    // redisplayArea(rect).
    void propagateChangesWithRect(const QRectF &rect);
    // What a change within rect (the zero rect: the shape's own area) has
    // redrawn: rect grown by half the stroke and the handles, or the whole
    // page for a turned shape or a callout.
    virtual QRectF redisplayArea(const QRectF &rect) const;

    // The caller names the undo step. Stroke style, line width and corner
    // radii register nothing when the value is unchanged, but still announce
    // and remember it.
    void undoableSetConstrainsProportions(bool constrains);
    void undoableSetStrokeStyle(unsigned style);
    void undoableSetStrokeColor(const QColor &color);
    void undoableSetFillColor(const QColor &color);
    void undoableSetLineWidth(float width);
    void undoableSetHorizontalCornerRadius(float radius);
    void undoableSetVerticalCornerRadius(float radius);
    void undoableSetDashPattern(const QList<double> &pattern);
    void undoableSetDrawsFill(bool drawsFill);
    void undoableSetOpacity(float opacity);
    void undoableSetLineJoinStyle(unsigned style);
    void undoableSetLineCapStyle(unsigned style);
    void undoableSetUsesEvenOddRule(bool evenOdd);
    void undoableSetLockedState(bool locked);
    void undoableLinkStrokePatternToLineWidth(bool link);
    void undoableSetStrokePatternPhase(float phase);
    void undoableSetFillBlendMode(int mode);
    // Ignored for a member of a group and for an empty rectangle.
    virtual void undoableSetBounds(const QRectF &bounds);
    // The angle is brought into [0, 360) first; a number that is not finite
    // is ignored.
    virtual void undoableSetRotation(float degrees);
    void undoableSetHasCallout(bool hasCallout);
    void undoableSetHasCalloutKnee(bool hasKnee);
    void undoableSetCalloutStart(const QPointF &point);
    void undoableSetCalloutEnd(const QPointF &point);
    void undoableSetCalloutKnee(const QPointF &point);
    // Centres the frame in the page's media box.
    void undoableCenterOnPageHorizontally();
    void undoableCenterOnPage();

    // ---- Scripting (OVShape_Scripting.cpp) ----
    QRectF scriptingBounds() const { return m_bounds; }
    void setScriptingBounds(const QRectF &bounds);
    // Four-character codes (OVShapeScriptingCodes.h). Setting a stroke style
    // also sets its preset dash, or none.
    quint32 scriptingStrokeStyle() const;
    void setScriptingStrokeStyle(quint32 code);
    quint32 scriptingFillBlendMode() const;
    void setScriptingFillBlendMode(quint32 code);

    // ---- Archiving (OVShape_Archiving.cpp) ----
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

protected:
    // Stores the frame and its centre, nothing else.
    void placeFrame(const QRectF &bounds)
    {
        m_bounds = bounds;
        m_centerPoint = bounds.center();
    }
    // The frame of a live-resize step for kinds whose outline need not fill
    // the frame: bounds as the user sees it under the current turn, turned
    // back upright about its own centre.
    QRectF uprightFrameSeenAs(const QRectF &bounds) const;
    // Ends a live-resize step: the frame awaits finalizeResize().
    void markResizeStep()
    {
        m_resize = false;
        m_resized = true;
    }

    // A new Kind made on this shape's page and bounds (and extra), given
    // every field of this shape, its outline rebuilt.
    template<class Kind, class... Extra>
    std::shared_ptr<Kind> copyAs(Extra &&...extra) const
    {
        auto copy = std::make_shared<Kind>(m_page, m_bounds, std::forward<Extra>(extra)...);
        copyShapeFieldsTo(*copy);
        return copy;
    }

    // Fills and strokes outline with the shape's fill and stroke settings.
    void strokeAndFillPath(QPainter *painter, const QPainterPath &outline) const;
    // drawStrokeAndFill for a written PDF, a blended fill apart.
    std::vector<OVOutputFragment> strokeAndFillOutputFragments() const;
    // What paint paints, for a written PDF. A fill under a blend mode PDF
    // names goes out grouped under that mode, so that other readers blend
    // it: paint then runs three times, for what lies under the fill, the fill
    // alone and what lies over it, and asks paintsLayer() what to paint.
    std::vector<OVOutputFragment> fillLayerOutputFragments(const std::function<void(QPainter *)> &paint) const;
    // The callout's leader lines as written, each blending its own fill.
    std::vector<OVOutputFragment> calloutOutputFragments(PDFDisplayBox box) const;
    enum class FillLayer { UnderFill, Fill, OverFill };
    // Whether the painting under way paints that layer of the drawing.
    bool paintsLayer(FillLayer layer) const;
    // Paints a fill with fill: under the fill's blend mode when painted with
    // everything else, plainly when alone (its group carries the mode), not
    // at all when only another layer is painted.
    void paintFill(QPainter *painter, const std::function<void()> &fill) const;
    // Whether a written PDF gives the fill its blend mode by name.
    bool hasNamedBlendedFill() const;
    // A pen for the outline in color: width, join, cap and the dash.
    QPen strokePen(const QColor &color) const;
    // The same without the dash.
    QPen solidPen(const QColor &color) const;
    // color with its alpha multiplied by opacity().
    QColor colorWithOpacity(const QColor &color) const;
    // The scale factor of the document's editing view, 1 without one.
    float editingViewScaleFactor() const;
    // The page's media box, or the zero rect without a page.
    QRectF mediaBox() const;
    // Posts the pair of change notifications as they are.
    void postChangeNotifications(const QRectF &redisplayRect);

    // Records the inverse of a change on the document's undo manager, keeping
    // the shape alive while the step does.
    void registerUndo(std::function<void()> inverse);
    // Whether an inverse would be kept: none is built while registration is
    // off, as when a batch of shapes registers one inverse for them all.
    bool registersUndo() const;
    // Registers undoSetter with oldValue as the inverse of a change.
    template<class Shape, class Arg, class Value>
    void registerInverse(void (Shape::*undoSetter)(Arg), Value oldValue)
    {
        if (!registersUndo())
            return;
        auto self = std::static_pointer_cast<Shape>(shared_from_this());
        registerUndo([self, undoSetter, oldValue] { ((*self).*undoSetter)(oldValue); });
    }
    enum class SkipUnchanged { No, Yes };
    // The undoable change of one field: unless skipped as unchanged,
    // registers undoSetter with the old value and stores value.
    template<class Shape, class Value, class Arg>
    void changeField(Value Shape::*field, void (Shape::*undoSetter)(Arg), const Value &value,
                     SkipUnchanged skip = SkipUnchanged::No)
    {
        Value &stored = static_cast<Shape &>(*this).*field;
        if (skip == SkipUnchanged::Yes && stored == value)
            return;
        registerInverse(undoSetter, stored);
        stored = value;
    }
    // Stores new values in the application's last-used drawing attributes,
    // unless the change is being undone.
    void recordLastUsed(const std::function<void(OVLastUsedDrawingAttributes &)> &store) const;

private:
    void copyShapeFieldsTo(OVShape &copy) const;
    // The leader lines drawing the callout, last the one with the arrow.
    std::vector<std::shared_ptr<OVLine>> calloutLines() const;
    void moveCallout(const QPointF &offset);
    void announceChange() { propagateChangesWithRect(QRectF()); }

    OVShapeOwner *m_page = nullptr;
    QRectF m_bounds;
    bool m_constrainsProportions = false;
    bool m_drawsFill = false;
    unsigned m_strokeStyle = SolidStroke;
    float m_rotation = 0;
    float m_lineWidth = 0;
    unsigned m_lineJoinStyle = 0;
    unsigned m_lineCapStyle = 0;
    float m_opacity = 1;
    QColor m_strokeColor = Qt::black;
    QColor m_fillColor = Qt::white;
    int m_fillBlendMode = 0;
    // The layer a written PDF's painting is restricted to; none while
    // everything is painted.
    mutable std::optional<FillLayer> m_paintedLayer;
    float m_horizontalCornerRadius = 0;
    float m_verticalCornerRadius = 0;
    QList<double> m_dashPattern;
    bool m_usesEvenOddRule = false;
    QSizeF m_originalSize;
    bool m_locked = false;
    bool m_linkStrokePatternToLineWidth = true;
    float m_strokePatternPhase = 0;
    OVObjectGroup *m_group = nullptr;
    bool m_hasCallout = false;
    bool m_hasCalloutKnee = false;
    QPointF m_calloutStart;
    QPointF m_calloutEnd;
    QPointF m_calloutKnee;
    bool m_resize = false;
    bool m_resized = false;
    QPointF m_centerPoint;
    QTransform m_currentTransform;
    QPainterPath m_drawnPath;
};

Q_DECLARE_METATYPE(std::shared_ptr<OVShape>)
