/*
 * Lends a view to a full-screen window of its own and later puts it back where it was. Entering
 * notes the view's parent, its index there and its geometry, then lets the window take the view
 * in; leaving reads these back before the window goes. The window pointer decides the state:
 * entering does nothing while it is set, leaving nothing while it is null.
 */
#include "FullScreenController.h"

#include "app/FullScreenWindow.h"

#include <QBoxLayout>
#include <QScreen>
#include <QSplitter>

FullScreenController::FullScreenController(QObject *parent)
    : QObject(parent)
{
}

FullScreenController::~FullScreenController()
{
    exit();
}

QWidget *FullScreenController::view() const
{
    return m_window ? m_view.data() : nullptr;
}

void FullScreenController::enter(QWidget *view, const Options &options)
{
    if (m_window || !view)
        return;
    // The place must be noted before the window is built, because its layout takes the view as a
    // child and parentWidget() would then name the full-screen window.
    m_view = view;
    m_savedParent = view->parentWidget();
    m_savedGeometry = view->geometry();
    m_savedIndex = -1;
    if (auto *splitter = qobject_cast<QSplitter *>(m_savedParent))
        m_savedIndex = splitter->indexOf(view);
    else if (m_savedParent && m_savedParent->layout())
        m_savedIndex = m_savedParent->layout()->indexOf(view);
    QScreen *screen = view->screen();

    m_window = new FullScreenWindow(view, options.kiosk ? QList<QAction *>() : options.menus);
    m_window->addActions(options.shortcuts);
    connect(m_window, &FullScreenWindow::closeRequested, this, &FullScreenController::exit);
    // A window that goes away while its view is shown full screen takes
    // the view with it.
    if (m_savedParent) {
        connect(m_savedParent, &QObject::destroyed, this, [this] {
            // Cleared first, so that restoreView leaves the view where it is and does not insert
            // it into a widget being destroyed.
            m_savedParent = nullptr;
            exit();
        });
    }
    m_window->setScreen(screen);
    m_window->setGeometry(screen->geometry());
    m_window->showFullScreen();
    m_window->activateWindow();
    view->setFocus();
}

void FullScreenController::exit()
{
    if (!m_window)
        return;
    if (m_savedParent)
        disconnect(m_savedParent, &QObject::destroyed, this, nullptr);
    // The view has to leave the window before the deletion below, since a widget deletes its
    // children.
    restoreView();
    // Closing it from its own close request: deleted once that is handled.
    m_window->hide();
    m_window->deleteLater();
    // Cleared by hand: the guarded pointer would turn null only when the deferred deletion runs,
    // and until then enter would refuse a new view.
    m_window = nullptr;
}

void FullScreenController::exitShowing(const QWidget *view)
{
    if (view && view == this->view())
        exit();
}

void FullScreenController::toggle(QWidget *view, const Options &options)
{
    if (isShowingFullscreen())
        exit();
    else
        enter(view, options);
}

void FullScreenController::restoreView()
{
    // Without its window the view stays in the full-screen window and goes
    // with it.
    if (!m_view || !m_savedParent)
        return;
    if (auto *splitter = qobject_cast<QSplitter *>(m_savedParent.data())) {
        // The second of three panes has index 1. Its leaving moved the third pane to 1, so
        // inserting at 1 puts it back between the other two.
        splitter->insertWidget(m_savedIndex, m_view);
    } else if (auto *layout = qobject_cast<QBoxLayout *>(m_savedParent->layout())) {
        layout->insertWidget(m_savedIndex, m_view);
    } else {
        m_view->setParent(m_savedParent);
        m_view->setGeometry(m_savedGeometry);
    }
    // A change of parent by setParent hides a widget, so it is shown again explicitly.
    m_view->show();
    m_view->window()->activateWindow();
    m_view->setFocus();
}

#include "moc_FullScreenController.cpp"
