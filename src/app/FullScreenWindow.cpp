/*
 * Fills a frameless top-level window with one view and emits closeRequested when the user wants to
 * leave, without closing itself. Escape and a close event both lead to that signal; hiding the
 * window is left to whoever receives it. A filter on the whole application sees the mouse moves,
 * which mostly go to the view, and followMouse uses them to bring back the cursor and to show or
 * hide the menu bar.
 */
#include "FullScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

FullScreenWindow::FullScreenWindow(QWidget *view, const QList<QAction *> &menus)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_cursorAtStart(QCursor::pos())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Read before the layout takes the view in, while window() is still the window it came from.
    setWindowTitle(view->window()->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    if (!menus.isEmpty()) {
        // Over the view, not above it: showing the menus moves nothing.
        m_menuBar = new QMenuBar(this);
        m_menuBar->addActions(menus);
        m_menuBar->hide();
    }
    // Escape leaves, whatever the view does with its keys.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &FullScreenWindow::closeRequested);
    // The override is a stack shared by the whole application: this one push is matched by the
    // single pop in showCursor, which m_hidesCursor guards.
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    qApp->installEventFilter(this);
}

FullScreenWindow::~FullScreenWindow()
{
    showCursor();
}

void FullScreenWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit closeRequested();
}

void FullScreenWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Without this the cursor would stay blank over the application's other windows until this one
    // is deleted.
    showCursor();
}

void FullScreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bar is in no layout, so its width has to follow the window by hand.
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
}

bool FullScreenWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        followMouse(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    return QWidget::eventFilter(watched, event);
}

void FullScreenWindow::showCursor()
{
    if (!m_hidesCursor)
        return;
    m_hidesCursor = false;
    QGuiApplication::restoreOverrideCursor();
}

void FullScreenWindow::followMouse(const QPoint &globalPosition)
{
    // Showing a window under the pointer reports a move to where it already
    // was; only a real move brings the cursor back.
    if (globalPosition != m_cursorAtStart)
        showCursor();
    if (!m_menuBar)
        return;
    const QPoint local = mapFromGlobal(globalPosition);
    // With a bar 24 high, it appears at y 0 or 1, stays as it is from 2 to 24, and hides from 25
    // on unless one of its menus is active.
    if (local.y() <= 1 && rect().contains(local)) {
        m_menuBar->show();
        m_menuBar->raise();
    } else if (local.y() > m_menuBar->height() && !m_menuBar->activeAction()) {
        m_menuBar->hide();
    }
}

#include "moc_FullScreenWindow.cpp"
