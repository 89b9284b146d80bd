/*
 * Turns one gesture on a page into a shape, text box or form mark and adds it to the document. The
 * box tools take their page from creationPage() and their place from creationRect(), where Ctrl
 * over selected text comes before the dragged band, and the band before a plain click. The gesture
 * is a copy taken at construction, while the selection and the Ctrl key are read when a tool is
 * called. A tool that finds no page adds nothing.
 */
#include "OVShapeCreator.h"

#include "OVPDFView.h"
#include "document/DocumentParts.h"
#include "document/ObjectCommands.h"
#include "document/ViewState.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVRectFunctions.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFSelection.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A click without a drag makes a shape of this side about the click.
constexpr double kClickedShapeSide = 24;

// The fallback replaces family and size together: an uninstalled family with a stored size of 18
// gives Helvetica 12, not Helvetica 18.
QFont newTextBoxFont()
{
    const UserDefaults &defaults = UserDefaults::standard();
    const QString family = defaults.stringForKey(OVDefaultsKeys::DefaultTextBoxFontName);
    const double size = defaults.doubleForKey(OVDefaultsKeys::DefaultTextBoxFontSize);
    if (family.isEmpty() || size <= 0 || !QFontDatabase::families().contains(family))
        return QFont(QStringLiteral("Helvetica"), 12);
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

// About 7.6 × 10 points, its angle at point.
QPainterPath checkMarkPath(const QPointF &point)
{
    const double x = point.x();
    const double y = point.y();
    // For a point at (100, 100) the outline spans 97 to 104.6 across and 97 to 107 up. The last
    // corner repeats the first and closes it.
    QPainterPath path(QPointF(x - 0.5, y - 3));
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
    path.moveTo(x + 2, y - 3);
    for (const QPointF &corner : {QPointF(x - 3, y + 2), QPointF(x - 2, y + 3), QPointF(x + 3, y - 2),
                                  QPointF(x + 2, y - 3)})
        path.lineTo(corner);
    return path;
}

} // namespace

// The view and the document are held by reference and must outlive the creator.
OVShapeCreator::OVShapeCreator(OVPDFView &view, DocumentParts &document, const OVCreationGesture &gesture)
    : m_view(view), m_document(document), m_gesture(gesture)
{
}

// Ctrl is read when the shape is made, not at the press, so letting go of it in between sends the
// shape back to the gesture's own place.
bool OVShapeCreator::overSelection() const
{
    const std::shared_ptr<PDFSelection> &selection = m_document.viewState().currentSelection();
    return selection && !selection->isEmpty() && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

std::shared_ptr<OVPDFPage> OVShapeCreator::creationPage() const
{
    if (m_gesture.page)
        return m_gesture.page;
    const std::shared_ptr<PDFSelection> &selection = m_document.viewState().currentSelection();
    // An empty page list, or a page that is not an OVPDFPage, also ends as null, which callers
    // have to check before they make a shape.
    if (selection && !selection->isEmpty())
        return std::dynamic_pointer_cast<OVPDFPage>(selection->pages().value(0));
    return nullptr;
}

QRectF OVShapeCreator::creationRect(const std::shared_ptr<OVPDFPage> &page) const
{
    if (overSelection())
        return m_document.viewState().currentSelection()->boundsForPage(page.get());
    // isNull() is true only when both sides are 0, so a band dragged dead level, 30 wide and 0
    // high, is used as it is.
    if (!m_gesture.objectsBand.isNull())
        return m_gesture.objectsBand;
    const QPointF down = m_gesture.objectsDown;
    // A click at (100, 200) gives the square from (88, 188) to (112, 212).
    const double half = kClickedShapeSide / 2;
    return QRectF(down.x() - half, down.y() - half, kClickedShapeSide, kClickedShapeSide);
}

void OVShapeCreator::addRectangleShape()
{
    if (const std::shared_ptr<OVPDFPage> page = creationPage())
        m_document.addShape(std::make_shared<OVRectangle>(page.get(), creationRect(page)), page);
}

void OVShapeCreator::addOvalShape()
{
    if (const std::shared_ptr<OVPDFPage> page = creationPage())
        m_document.addShape(std::make_shared<OVOval>(page.get(), creationRect(page)), page);
}

void OVShapeCreator::addPolygonShape()
{
    if (const std::shared_ptr<OVPDFPage> page = creationPage())
        m_document.addShape(std::make_shared<OVPolygon>(page.get(), creationRect(page),
                                                        m_document.lastUsedDrawingAttributes().lastNumberOfPolygonSides),
                            page);
}

void OVShapeCreator::addLineShape()
{
    const std::shared_ptr<OVPDFPage> page = creationPage();
    if (!page)
        return;
    QPointF start;
    QPointF end;
    if (overSelection()) {
        const QRectF bounds = m_document.viewState().currentSelection()->boundsForPage(page.get());
        // topLeft() is the corner of least x and y, which is the lower left where y points up, so
        // the line climbs to the upper right.
        start = bounds.topLeft();
        end = bounds.topLeft() + QPointF(bounds.width(), bounds.height());
    } else {
        start = m_gesture.objectsDown;
        end = m_gesture.objectsCurrent;
        if (end == start)
            end = start + QPointF(kClickedShapeSide, kClickedShapeSide);
    }
    // A line keeps its end point in the size.
    m_document.addShape(std::make_shared<OVLine>(page.get(), QRectF(start.x(), start.y(), end.x(), end.y())), page);
}

// Expects rotation already brought into 0 to 359. With the box turned back about its centre, the
// click ends up at the corner that shows as the lower left on the turned page. For a 100 × 20 box
// on a page turned by 90 the shift is (-60, 40): the centre lands 10 left of and 50 above the
// click, and the turned box reaches 20 to the left and 100 up in page space.
QPointF OVShapeCreator::textBoxClickShift(int rotation, const QSizeF &size)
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

void OVShapeCreator::addTextShape()
{
    const std::shared_ptr<OVPDFPage> page = creationPage();
    if (!page)
        return;
    const std::shared_ptr<PDFSelection> &selection = m_document.viewState().currentSelection();
    OVLastUsedDrawingAttributes &lastUsed = m_document.lastUsedDrawingAttributes();
    QTextDocument text;
    QRectF rect;
    if (overSelection()) {
        text.setPlainText(selection->string());
        const QSizeF size = text.size();
        rect = QRectF(selection->boundsForPage(page.get()).topLeft(), QSizeF(size.width(), size.height() + 1));
    } else {
        QTextCharFormat format;
        format.setFont(newTextBoxFont());
        if (const std::optional<QColor> &colour = lastUsed.lastTextColor)
            format.setForeground(*colour);
        QTextCursor(&text).insertText(QCoreApplication::translate("Localizable", "New Text Box"), format);
        rect = m_gesture.objectsBand;
    }
    auto box = std::make_shared<OVTextBox>(page.get(), rect, text);
    // C++ keeps the sign of a remainder, so a page rotation of -90 becomes 270 only by adding 360
    // and taking the remainder again.
    const int rotation = ((page->rotation() % 360) + 360) % 360;
    const bool unrotate = rotation != 0 && UserDefaults::standard().boolForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded);
    if (unrotate)
        box->setRotation(float(360 - rotation));
    if (rect.isNull()) {
        // Only a click gets here, since a selection's rectangle has at least the extra point of
        // height. The size can be asked for only now that the box holds its text.
        const QSizeF size = box->requiredSize(QSizeF(1e6, 1e6));
        QPointF origin = m_gesture.objectsDown;
        if (unrotate)
            origin += textBoxClickShift(rotation, size);
        box->setBounds(QRectF(origin, size));
        box->setFixedSize(false);
    } else if (unrotate && (rotation == 90 || rotation == 270)) {
        // A quarter turn swaps the sides the user sees. A band of 100 × 40 is stored as 40 × 100
        // about the same centre, so the turned box covers the band again.
        box->setBounds(OVRectTransposedAboutCentre(rect));
    }
    box->useCommonRecentValues(lastUsed);
    if (selection)
        box->setOpacity(1);
    box->setStrokeStyle(unsigned(UserDefaults::standard().integerForKey(OVDefaultsKeys::DefaultTextBoxStrokeStyle)));
    m_document.objectCommands().undoableAddShapeToPageMultiple(box, page, false);
    box->startEditing(m_view);
}

// Only a path flat in both directions is refused, so a level stroke with no height is still added.
// The page is the one pressed; selected text does not stand in for it.
void OVShapeCreator::addFreehandShapeWithPath(const QPainterPath &path)
{
    const QRectF bounds = path.boundingRect();
    if (!m_gesture.page || (bounds.width() == 0 && bounds.height() == 0))
        return;
    m_document.addShape(std::make_shared<OVFreehandSketch>(m_gesture.page.get(), bounds, path), m_gesture.page);
}

void OVShapeCreator::addPolyLine(const std::shared_ptr<OVPolyLine> &polyLine)
{
    if (m_gesture.page && polyLine)
        m_document.addShape(polyLine, m_gesture.page);
}

// Any other kind, or a press off the pages, adds nothing. The look is set here in full: a closed
// outline with line width 0, filled black.
void OVShapeCreator::addFormMark(int kind)
{
    const std::shared_ptr<OVPDFPage> &page = m_gesture.page;
    if (!page || (kind != 0 && kind != 1))
        return;
    const QPainterPath path = kind == 0 ? checkMarkPath(m_gesture.objectsDown) : crossPath(m_gesture.objectsDown);
    auto mark = std::make_shared<OVFreehandSketch>(page.get(), path.boundingRect(), path);
    mark->setLineWidth(0);
    mark->setDrawsFill(true);
    mark->setFillColor(Qt::black);
    m_document.objectCommands().undoableAddShapeToPageMultiple(mark, page, false);
    m_view.selectObject({}, false, true);
    m_document.setEditingViewNeedsDisplay();
}
