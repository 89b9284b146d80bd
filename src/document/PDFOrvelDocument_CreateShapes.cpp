// The document's shapes made from the editing view's last gesture.

#include "PDFOrvelDocument.h"

#include "document/OVEditingView.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "model/shapes/OVTextEditingHost.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVRectFunctions.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFSelection.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A click without a drag makes a shape of this side about the click.
constexpr double kClickedShapeSide = 24;

// The Control key, which Qt maps to Command on macOS, must be held as well as text being selected.
// Qt reports the modifiers as of the last event handled, so repeated calls within one command
// agree.
bool overSelection(const std::shared_ptr<PDFSelection> &selection)
{
    return selection && !selection->isEmpty() && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

} // namespace

// The page under the press, or, for a shape drawn at once over selected
// text, the selection's first page.
std::shared_ptr<OVPDFPage> PDFOrvelDocument::creationPage() const
{
    if (!m_editingView)
        return nullptr;
    // The pressed page wins even when text is selected. The selection is only the fallback and
    // needs no modifier key here.
    if (std::shared_ptr<OVPDFPage> page = m_editingView->mouseDownObjectsPage())
        return page;
    if (m_currentSelection && !m_currentSelection->isEmpty())
        return std::dynamic_pointer_cast<OVPDFPage>(m_currentSelection->pages().value(0));
    return nullptr;
}

// Tries three sources in order: the selected text with the modifier held, the dragged band, then a
// square about the click. It uses the editing view unchecked, so call it only with a page that
// creationPage() returned.
QRectF PDFOrvelDocument::creationRect(const std::shared_ptr<OVPDFPage> &page) const
{
    if (overSelection(m_currentSelection))
        return m_currentSelection->boundsForPage(page.get());
    const QRectF band = m_editingView->feedbackObjectsRect();
    // A band that is flat in one direction only is not null and is used as it is.
    if (!band.isNull())
        return band;
    const QPointF down = m_editingView->mouseDownObjectsPoint();
    const double half = kClickedShapeSide / 2;
    // A click at (100, 50) gives a square from (88, 38) to (112, 62).
    return QRectF(down.x() - half, down.y() - half, kClickedShapeSide, kClickedShapeSide);
}

// The last step shared by the shapes that take the last used look. That look is applied before the
// shape is added; addTextShape() and addFormMark() go their own way because they set values of
// their own.
void PDFOrvelDocument::addCreatedShape(const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page)
{
    shape->useCommonRecentValues(lastUsedDrawingAttributes());
    undoableAddShapeToPageMultiple(shape, page, false);
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::addRectangleShape()
{
    if (const std::shared_ptr<OVPDFPage> page = creationPage())
        addCreatedShape(std::make_shared<OVRectangle>(page.get(), creationRect(page)), page);
}

void PDFOrvelDocument::addOvalShape()
{
    if (const std::shared_ptr<OVPDFPage> page = creationPage())
        addCreatedShape(std::make_shared<OVOval>(page.get(), creationRect(page)), page);
}

void PDFOrvelDocument::addPolygonShape()
{
    if (const std::shared_ptr<OVPDFPage> page = creationPage())
        addCreatedShape(std::make_shared<OVPolygon>(page.get(), creationRect(page),
                                                    lastUsedDrawingAttributes().lastNumberOfPolygonSides),
                        page);
}

void PDFOrvelDocument::addLineShape()
{
    const std::shared_ptr<OVPDFPage> page = creationPage();
    if (!page)
        return;
    QPointF start;
    QPointF end;
    // Over selected text the line is the diagonal of its bounds: bounds at (10, 20) of 100 × 12
    // give a line from (10, 20) to (110, 32).
    if (overSelection(m_currentSelection)) {
        const QRectF bounds = m_currentSelection->boundsForPage(page.get());
        start = bounds.topLeft();
        end = bounds.topLeft() + QPointF(bounds.width(), bounds.height());
    } else {
        start = m_editingView->mouseDownObjectsPoint();
        // The ends stay in the order they were dragged: a press at (10, 20) and release at (40, 5)
        // become QRectF(10, 20, 40, 5). Normalising that rectangle would spoil the end point.
        end = m_editingView->currentMouseObjectsPoint();
        if (end == start)
            end = start + QPointF(kClickedShapeSide, kClickedShapeSide);
    }
    // A line keeps its end point in the size.
    addCreatedShape(std::make_shared<OVLine>(page.get(), QRectF(start.x(), start.y(), end.x(), end.y())), page);
}

// Moves a box that will be turned about its centre so that one of its corners still meets the
// click. For 90 with a 100 × 20 box the shift is (-60, 40), which puts the centre at (-10, 50)
// from the click. Turned, the box is 20 wide and 100 high and spans -20 to 0 across and 0 to 100
// up, so it touches the click. Rotations other than 90, 180 and 270 get no shift, so normalise the
// angle first.
QPointF PDFOrvelDocument::textBoxClickShift(int rotation, const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    switch (rotation) {
    case 90:
        return QPointF(-(w + h) / 2, -(h - w) / 2);
    case 180:
        return QPointF(-w, -h);
    case 270:
        return QPointF(-(w - h) / 2, -(w + h) / 2);
    default:
        return QPointF();
    }
}

namespace {

QFont newTextBoxFont()
{
    const UserDefaults &defaults = UserDefaults::standard();
    const QString family = defaults.stringForKey(OVDefaultsKeys::DefaultTextBoxFontName);
    const double size = defaults.doubleForKey(OVDefaultsKeys::DefaultTextBoxFontSize);
    // The stored name and size are used together or not at all: a missing size reads as 0, and a
    // font that isn't installed is refused, and either one brings Helvetica 12.
    if (family.isEmpty() || size <= 0 || !QFontDatabase::families().contains(family))
        return QFont(QStringLiteral("Helvetica"), 12);
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

} // namespace

void PDFOrvelDocument::addTextShape()
{
    const std::shared_ptr<OVPDFPage> page = creationPage();
    if (!page)
        return;
    const bool fromSelection = overSelection(m_currentSelection);
    QTextDocument text;
    QRectF rect;
    if (fromSelection) {
        text.setPlainText(m_currentSelection->string());
        const QSizeF size = text.size();
        // The box is as large as the laid-out text, with one point of height to spare, and not as
        // large as the selection.
        rect = QRectF(m_currentSelection->boundsForPage(page.get()).topLeft(), QSizeF(size.width(), size.height() + 1));
    } else {
        QTextCharFormat format;
        format.setFont(newTextBoxFont());
        if (const std::optional<QColor> &colour = lastUsedDrawingAttributes().lastTextColor)
            format.setForeground(*colour);
        QTextCursor(&text).insertText(tr("New Text Box"), format);
        // This is null after a plain click. The box is then sized further down, since its size
        // depends on the text it holds.
        rect = m_editingView->feedbackObjectsRect();
    }
    auto box = std::make_shared<OVTextBox>(page.get(), rect, text);
    // Brings the angle into 0 to 359, as C++ keeps the sign of a remainder: -90 becomes 270, and
    // 450 becomes 90.
    const int rotation = ((page->rotation() % 360) + 360) % 360;
    const bool unrotate = rotation != 0 && UserDefaults::standard().boolForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded);
    // The box's turn and the page's add up to a full circle: a page at 90 gets a box at 270.
    if (unrotate)
        box->setRotation(float(360 - rotation));
    if (rect.isNull()) {
        // The limit of a million points is in effect none, so the text is measured without being
        // forced to wrap.
        const QSizeF size = box->requiredSize(QSizeF(1e6, 1e6));
        QPointF origin = m_editingView->mouseDownObjectsPoint();
        if (unrotate)
            origin += textBoxClickShift(rotation, size);
        box->setBounds(QRectF(origin, size));
        box->setFixedSize(false);
    } else if (unrotate && (rotation == 90 || rotation == 270)) {
        // A quarter turn swaps width and height. A 100 × 40 band is stored as 40 × 100 about the
        // same centre, so that the turned box covers the area that was dragged.
        box->setBounds(OVRectTransposedAboutCentre(rect));
    }
    box->useCommonRecentValues(lastUsedDrawingAttributes());
    // The opacity and the stroke style are set after the recent values, so they stand whatever
    // those values hold.
    if (m_currentSelection)
        box->setOpacity(1);
    box->setStrokeStyle(unsigned(UserDefaults::standard().integerForKey(OVDefaultsKeys::DefaultTextBoxStrokeStyle)));
    undoableAddShapeToPageMultiple(box, page, false);
    // Editing starts only once the box is on its page. A view that is no text editing host leaves
    // the box added but not in editing.
    if (auto *host = dynamic_cast<OVTextEditingHost *>(m_editingView))
        box->startEditing(*host);
}

void PDFOrvelDocument::addFreehandShapeWithPath(const QPainterPath &path)
{
    const std::shared_ptr<OVPDFPage> page = m_editingView ? m_editingView->mouseDownObjectsPage() : nullptr;
    const QRectF bounds = path.boundingRect();
    // A path without any extent, such as a single dot, is dropped, but a perfectly level or
    // upright stroke has one non-zero side and is kept.
    if (!page || (bounds.width() == 0 && bounds.height() == 0))
        return;
    addCreatedShape(std::make_shared<OVFreehandSketch>(page.get(), bounds, path), page);
}

void PDFOrvelDocument::addPolyLine(const std::shared_ptr<OVPolyLine> &polyLine)
{
    const std::shared_ptr<OVPDFPage> page = m_editingView ? m_editingView->mouseDownObjectsPage() : nullptr;
    if (page && polyLine)
        addCreatedShape(polyLine, page);
}

namespace {

// About 7.6 × 10 points, its angle at point.
QPainterPath checkMarkPath(const QPointF &point)
{
    const double x = point.x();
    const double y = point.y();
    QPainterPath path(QPointF(x - 0.5, y - 3));
    // The last corner repeats the starting point, which closes the outline for filling. The y axis
    // points up, so the long arm ends at y + 7.
    for (const QPointF &corner : {QPointF(x - 3, y + 2), QPointF(x - 3, y + 3.5), QPointF(x - 0.5, y - 0.25),
                                  QPointF(x + 4, y + 7), QPointF(x + 4.6, y + 7), QPointF(x - 0.5, y - 3)})
        path.lineTo(corner);
    return path;
}

// Two bars about 6 × 6 points crossing at point.
QPainterPath crossPath(const QPointF &point)
{
    const double x = point.x();
    const double y = point.y();
    QPainterPath path(QPointF(x - 3, y - 2));
    for (const QPointF &corner : {QPointF(x + 2, y + 3), QPointF(x + 3, y + 2), QPointF(x - 2, y - 3),
                                  QPointF(x - 3, y - 2)})
        path.lineTo(corner);
    // moveTo() starts a second closed outline, so no edge joins the two bars.
    path.moveTo(x + 2, y - 3);
    for (const QPointF &corner : {QPointF(x - 3, y + 2), QPointF(x - 2, y + 3), QPointF(x + 3, y - 2),
                                  QPointF(x + 2, y - 3)})
        path.lineTo(corner);
    return path;
}

} // namespace

// Marks fill in printed forms: they keep their own look, not the last used.
void PDFOrvelDocument::addFormMark(int kind)
{
    // Takes the context page and point, not those of the last press as the other shapes do.
    const std::shared_ptr<OVPDFPage> page = m_editingView ? m_editingView->contextObjectsPage() : nullptr;
    if (!page || (kind != 0 && kind != 1))
        return;
    const QPointF point = m_editingView->contextObjectsPoint();
    const QPainterPath path = kind == 0 ? checkMarkPath(point) : crossPath(point);
    auto mark = std::make_shared<OVFreehandSketch>(page.get(), path.boundingRect(), path);
    // The mark's look comes from its black fill: the path is already the outline of the strokes,
    // so it needs no line width.
    mark->setLineWidth(0);
    mark->setDrawsFill(true);
    mark->setFillColor(Qt::black);
    undoableAddShapeToPageMultiple(mark, page, false);
    m_editingView->selectObject({}, false, true);
    setEditingViewNeedsDisplay();
}
