#pragma once

// An editing view showing an EditingDocument at 100 %, and the view points
// of page points, for driving it with the mouse.

#include "EditingViewFixtures.h"

#include "view/OVPDFView.h"

#include <QCoreApplication>
#include <QTest>

namespace {

class EditingViewWindow
{
public:
    EditingViewWindow()
    {
        view.resize(800, 900);
        view.setScaleFactor(1);
        view.setMasterDocument(&doc.document);
        view.show();
        QTest::qWaitForWindowExposed(&view);
    }
    ~EditingViewWindow() { view.setMasterDocument(nullptr); }

    // The view point showing point of page index.
    QPoint at(const QPointF &point, int index = 0) const
    {
        return view.convertPointFromPage(point, doc.document.masterPDFDocument().pageAtIndex(index).get()).toPoint();
    }
    void click(const QPointF &point, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, at(point));
        QCoreApplication::processEvents();
    }
    void doubleClick(const QPointF &point)
    {
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(point));
        QCoreApplication::processEvents();
    }

    EditingDocument doc;
    OVPDFView view;
};

} // namespace
