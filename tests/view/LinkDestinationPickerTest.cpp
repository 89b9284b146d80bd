/*
 * Checks picking a link's destination by a single click: after start, the next left click hands
 * the page and the point on it to a callback and leaves the selection alone. Both ways of ending
 * the mode are tried, by the click and by Escape. The click position stays the same throughout and
 * lies inside a square annotation, so a click that picking does not take shows up as a selected
 * square.
 */
#include "EditingViewWindow.h"

#include "view/OVLinkDestinationPicker.h"

#include <QCoreApplication>

namespace {

TEST(LinkDestinationPicker, OneClickPicksAPointAndEditsNothing)
{
    EditingViewWindow window;
    window.view.setViewMode(OVEditingView::Annotations);
    const auto square = window.doc.addSquare(QRectF(100, 100, 50, 50), 1);
    QPointF picked;
    std::shared_ptr<PDFPage> pickedPage;
    int picks = 0;
    const auto record = [&](const QPointF &point, const std::shared_ptr<PDFPage> &page) {
        picked = point;
        pickedPage = page;
        ++picks;
    };
    OVLinkDestinationPicker::start(window.view, record);
    QTest::mouseClick(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({120, 130}, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(pickedPage, window.doc.page(1));
    EXPECT_NEAR(picked.x(), 120, 1);
    EXPECT_NEAR(picked.y(), 130, 1);
    EXPECT_TRUE(window.view.selectedObjects().isEmpty()) << "the picking click selects nothing";

    // Picking ends with its click, and Escape ends it with none: the next
    // click selects again.
    const auto clickSquare = [&] {
        QTest::mouseClick(window.view.viewport(), Qt::LeftButton, Qt::NoModifier, window.at({120, 130}, 1));
        QCoreApplication::processEvents();
    };
    clickSquare();
    EXPECT_EQ(window.view.activePageObject().annotation, square);
    // Clicks away from the square first. If it stayed active, the last check would pass even when
    // the click after Escape did nothing.
    window.click({10, 10});
    OVLinkDestinationPicker::start(window.view, record);
    QTest::keyClick(&window.view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    clickSquare();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(window.view.activePageObject().annotation, square);
}

} // namespace
