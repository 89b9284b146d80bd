/*
 * Checks what the view finds under the pointer, which cursor it shows there, and what clicks and
 * arrow keys then do. Points are given in page coordinates and turned into viewport positions by
 * the window. The area query comes first and its result picks the cursor, so both depend on the
 * mode, the selection, the keys held and the locks set beforehand. Arrow keys move the split line
 * or the selected objects by screen pixels, so expected distances are divided by the view's pixel
 * scale.
 */
#include "EditingViewWindow.h"

#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "view/OVAreaOfInterest.h"
#include "view/OVCursors.h"

#include <QKeyEvent>

namespace {

// Runs the two steps by hand, finding the area at the point and then setting the cursor for it, so
// no real mouse move is needed. The cursor is read from the viewport, where the view puts it.
QCursor shown(EditingViewWindow &window, const QPointF &pagePoint)
{
    window.view.setCursorForAreaOfInterest(window.view.areaOfInterestForMouse(QPointF(window.at(pagePoint))));
    return window.view.viewport()->cursor();
}

} // namespace

// The checks build on one another: the handles exist only while shape is selected and active, and
// each setViewMode changes what the same points mean.
TEST(EditingViewPointer, AreaAndPointerByModeKeysAndLocks)
{
    EditingViewWindow window;
    auto shape = window.doc.addShape(QRectF(100, 100, 100, 100));
    auto locked = window.doc.addShape(QRectF(300, 100, 100, 100));
    locked->setLocked(true);
    auto link = std::make_shared<PDFAnnotationLink>(QRectF(100, 500, 100, 30));
    window.doc.page()->addAnnotation(link);
    OVPDFView &view = window.view;

    view.setViewMode(2);
    view.setSelectedObjects({of(shape)});
    view.setActivePageObject(of(shape));
    // The shape spans 100 to 200 both ways, so this is the middle of its right edge, where a
    // handle sits.
    const QPointF rightMiddle(200, 150);
    EXPECT_TRUE(view.areaOfInterestForMouse(QPointF(window.at(rightMiddle))) & kOVHandleArea);
    EXPECT_EQ(view.thumbHovered(), 8);
    EXPECT_EQ(shown(window, rightMiddle), OVCursors::cursor(OVCursors::ResizeHorizontally));
    // While the key is down the same handle turns the shape instead of resizing it, and the left
    // and right handles show cursors facing opposite ways. It has to be released before the corner
    // is asked for its resize cursor.
    QTest::keyPress(&view, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(view.commandIsKeyDown());
    EXPECT_EQ(shown(window, rightMiddle), OVCursors::cursor(OVCursors::RotateLeftFacing));
    EXPECT_EQ(shown(window, {100, 150}), OVCursors::cursor(OVCursors::RotateRightFacing));
    QTest::keyRelease(&view, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(shown(window, {100, 100}), OVCursors::cursor(OVCursors::ResizeAllDirections));
    EXPECT_EQ(shown(window, {150, 150}).shape(), Qt::OpenHandCursor);
    // The second shape spans 300 to 400, so (350, 150) is well inside it; being locked, it does
    // not count as an unlocked shape and leaves the plain arrow.
    EXPECT_FALSE(view.areaOfInterestForMouse(QPointF(window.at({350, 150}))) & kOVUnlockedShapeArea);
    EXPECT_EQ(shown(window, {350, 150}).shape(), Qt::ArrowCursor);

    // The link covers 100 to 200 by 500 to 530. In mode 0 it shows a hand, or the disabled hand
    // once links are deactivated; in mode 4 it shows nothing special.
    view.setViewMode(0);
    EXPECT_EQ(shown(window, {150, 515}).shape(), Qt::PointingHandCursor);
    view.setLinkDeactivation(true);
    EXPECT_EQ(shown(window, {150, 515}), OVCursors::cursor(OVCursors::DisabledPointingHand));

    view.setViewMode(4);
    EXPECT_EQ(shown(window, {150, 515}).shape(), Qt::ArrowCursor);
    // The crosshair outranks what lies below: the point is inside the unlocked shape.
    view.setTrackingCrosshairCursor(true);
    EXPECT_EQ(shown(window, {150, 150}).shape(), Qt::CrossCursor);
}

// The page is 612 by 792, so its centre is (306, 396). At x = 309 the pointer is 3 points from the
// line and grabs it; at 311 it is 5 points away and misses.
TEST(EditingViewPointer, SplitLineGrabbedFourPointsAway)
{
    EditingViewWindow window;
    window.view.setViewMode(5);
    window.click({100, 100}); // chooses the page, its split at the centre
    ASSERT_EQ(window.view.pageToSplit(), window.doc.page());
    EXPECT_EQ(window.view.pageSplitPoint(), QPointF(306, 396));
    EXPECT_TRUE(window.view.areaOfInterestForMouse(QPointF(window.at({309, 500}))) & kOVHandleArea);
    EXPECT_FALSE(window.view.areaOfInterestForMouse(QPointF(window.at({311, 500}))) & kOVHandleArea);
    // What the press grabbed lasts until the button goes up.
    for (const auto &[x, grabbed] : {std::pair{309.0, true}, std::pair{303.0, true}, std::pair{311.0, false}}) {
        QTest::mousePress(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({x, 500}));
        EXPECT_EQ(window.view.pageSplitPointHit(), grabbed) << x;
        QTest::mouseRelease(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({x, 500}));
        EXPECT_FALSE(window.view.pageSplitPointHit());
    }
    // Arrows move it one screen pixel, never closer than 1 point to the edge.
    QTest::keyClick(&window.view, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(window.view.pageSplitPoint().x(), 306 + 1 / window.view.pixelScale());
    // From 306 to the stop at 611 is 305 points. One press moves 1 / pixelScale, so 400 *
    // pixelScale presses ask for 400 points and run well into the limit.
    for (int i = 0; i < 400 * window.view.pixelScale(); ++i)
        QTest::keyClick(&window.view, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(window.view.pageSplitPoint().x(), 611);
}

// One press moves by one screen pixel and one with Shift by five, six in all. The shape, both ends
// of the line and the annotation must move by the same amount.
TEST(EditingViewPointer, NudgesFollowThePageTurnAndShiftMovesFive)
{
    EditingViewWindow window;
    UndoManager &undo = window.doc.undoManager();
    undo.setGroupsByEvent(true);
    auto shape = window.doc.addShape(QRectF(100, 100, 50, 50));
    auto line = window.doc.addLine({300, 300}, {400, 350});
    auto note = window.doc.addSquare(QRectF(100, 400, 50, 50));
    window.view.setViewMode(3);
    window.view.setSelectedObjects({of(shape), of(line), of(note)});
    const double pixel = 1 / window.view.pixelScale();
    // Undo groups by event here, so running the event loop after a press closes its group. That is
    // why the two presses below take two undos.
    const auto press = [&window](Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::keyClick(&window.view, key, keys);
        QCoreApplication::processEvents();
    };

    press(Qt::Key_Right);
    press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(shape->bounds().x(), 100 + 6 * pixel);
    EXPECT_DOUBLE_EQ(note->bounds().x(), 100 + 6 * pixel);
    EXPECT_DOUBLE_EQ(line->startPoint().x(), 300 + 6 * pixel);
    EXPECT_DOUBLE_EQ(line->endPoint().x(), 400 + 6 * pixel);
    EXPECT_DOUBLE_EQ(line->endPoint().y(), 350);
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Nudge right"));
    undo.undo();
    undo.undo();
    EXPECT_EQ(shape->bounds(), QRectF(100, 100, 50, 50));

    // On a page turned 90°, up on the screen is left on the page.
    window.doc.page()->setRotation(90);
    window.view.layoutDocumentView();
    window.click({125, 125}); // the mouse-down page is the turned one
    // The click at (125, 125) lands on the page where the shape lies, so the selection is set
    // again to be certain of what the next key moves.
    window.view.setSelectedObjects({of(shape)});
    press(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(shape->bounds().x(), 100 - pixel);
    EXPECT_DOUBLE_EQ(shape->bounds().y(), 100);
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Nudge up"));

    // In browsing the arrows scroll and move nothing.
    window.view.setViewMode(0);
    window.view.setSelectedObjects({of(shape)});
    press(Qt::Key_Up);
    // The x value is still that of the nudge on the turned page; another move would have changed
    // it.
    EXPECT_DOUBLE_EQ(shape->bounds().x(), 100 - pixel);
}

// Browsing, a click on a link follows it unless links are deactivated: then
// the click goes nowhere, as the pointer over the link says.
TEST(EditingViewPointer, AClickOnALinkFollowsItOnlyWhileLinksAreActive)
{
    for (const bool deactivated : {false, true}) {
        SCOPED_TRACE(deactivated ? "deactivated" : "active");
        EditingViewWindow window;
        auto link = std::make_shared<PDFAnnotationLink>(QRectF(100, 500, 100, 30));
        // The target is the top left corner of the second page, so following the link shows as a
        // change of the current page.
        link->setDestination(std::make_shared<PDFDestination>(window.doc.page(1), QPointF(0, 792)));
        window.doc.page()->addAnnotation(link);
        window.view.setViewMode(0);
        // Starting from the first page makes the deactivated case meaningful: the current page
        // must stay where it was put.
        window.view.goToPage(window.doc.page(0));
        window.view.setLinkDeactivation(deactivated);
        window.click({150, 515});
        EXPECT_EQ(window.view.currentPage(), deactivated ? window.doc.page(0) : window.doc.page(1));
    }
}
