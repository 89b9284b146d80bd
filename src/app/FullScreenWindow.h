#pragma once

#include <QPoint>
#include <QWidget>

class QMenuBar;

// A borderless window that shows one view over a whole screen; Escape
// leaves it. The cursor stays hidden until the mouse moves. Given menus, it shows them while the
// mouse touches the top edge of the screen.
class FullScreenWindow : public QWidget
{
    Q_OBJECT
public:
    // Takes view in. Without menus (the menu bar's menu actions) no menus show.
    FullScreenWindow(QWidget *view, const QList<QAction *> &menus);
    ~FullScreenWindow() override;

    QMenuBar *menuBar() const { return m_menuBar; }
    bool hidesCursor() const { return m_hidesCursor; }

signals:
    // Closing the window means leaving full screen.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCursor();
    void followMouse(const QPoint &globalPosition);

    QMenuBar *m_menuBar = nullptr;
    bool m_hidesCursor = true;
    QPoint m_cursorAtStart;
};
