#pragma once

#include <QSplitterHandle>

class OVSplitView;

// The divider of an OVSplitView: drags and double-clicks go through the
// split view, which asks its delegate.
class OVSplitViewHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    OVSplitViewHandle(Qt::Orientation orientation, OVSplitView *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    OVSplitView *splitView() const;
    // The divider's number: the one after subview dividerIndex().
    int dividerIndex() const;
    int along(const QPoint &point) const;

    int m_grabOffset = 0;
    bool m_dragging = false;
};
