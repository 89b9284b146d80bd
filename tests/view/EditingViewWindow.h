#pragma once

// An editing view showing an EditingDocument at 100 %, and the view points
// of page points, for driving it with the mouse.

#include "EditingViewFixtures.h"
#include "support/ExposedWindow.h"

#include "view/OVPDFView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

class EditingViewWindow
{
public:
    EditingViewWindow()
    {
        view.resize(800, 900);
        view.setScaleFactor(1);
        view.setMasterDocument(&doc.held.parts());
        showExposed(view);
    }
    ~EditingViewWindow() { view.setMasterDocument(nullptr); }

    // The view point showing point of page index.
    QPoint at(const QPointF &point, int index = 0) const
    {
        return view.convertPointFromPage(point, doc.master().pageAtIndex(index).get()).toPoint();
    }
    void click(const QPointF &point, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, at(point));
        QCoreApplication::processEvents();
    }
    // The mouse moved there with no button held.
    void hover(const QPointF &point)
    {
        const QPointF where = at(point);
        QMouseEvent event(QEvent::MouseMove, where, view.viewport()->mapToGlobal(where), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    void doubleClick(const QPointF &point)
    {
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(point));
        QCoreApplication::processEvents();
    }

    EditingDocument doc;
    OVPDFView view;
};

// Presses at from, moves through each point with keys held and lets go at
// the last one.
class Dragging
{
public:
    // At one screen pixel a point unless told otherwise, so that the page
    // points of the tests lie on whole pixels.
    explicit Dragging(EditingViewWindow &window, double pixelScale = 1)
        : m_window(window)
    {
        window.view.setScaleFactor(pixelScale / window.view.actualSizeScale());
    }

    void press(const QPointF &from, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(m_window.view.viewport(), Qt::LeftButton, keys, m_window.at(from));
    }
    void move(const QPointF &to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPointF at = m_window.at(to);
        QMouseEvent event(QEvent::MouseMove, at, m_window.view.viewport()->mapToGlobal(at), Qt::NoButton,
                          Qt::LeftButton, keys);
        QApplication::sendEvent(m_window.view.viewport(), &event);
    }
    void release(const QPointF &at)
    {
        QTest::mouseRelease(m_window.view.viewport(), Qt::LeftButton, Qt::NoModifier, m_window.at(at));
        QCoreApplication::processEvents();
    }
    void drag(const QPointF &from, const QList<QPointF> &through, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        press(from, keys);
        for (const QPointF &point : through)
            move(point, keys);
        release(through.last());
    }

private:
    EditingViewWindow &m_window;
};

} // namespace
