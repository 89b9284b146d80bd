/*
 * Works out window positions as plain rectangles first and applies them to widgets last. Sizes are
 * handled with the frame included: margins are added before a frame is fitted to the screen and
 * taken off again in setFrame. The same margins must serve both steps, or the window would change
 * size.
 */
#include "WindowPlacement.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// About a title bar's height: each window's title stays readable.
constexpr int kCascadeStep = 24;

// What the desktop adds around a window: as around one already shown once
// the desktop has told, else a title bar and a border.
QMargins frameMargins(const QWidget *shown)
{
    const QRect frame = shown ? shown->frameGeometry() : QRect(), inside = shown ? shown->geometry() : QRect();
    // A frame at (100, 100) around an inside at (104, 128) gives a left margin of 4 and a top one
    // of 28.
    if (shown && shown->isVisible() && frame != inside)
        return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                        frame.bottom() - inside.bottom());
    const QStyle *style = QApplication::style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QMargins(border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
}

QRect availableGeometry(const QWidget &window)
{
    // The centre can lie on no screen at all; then the window's own screen serves, and failing
    // that a rectangle of the window's size.
    const QScreen *screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : QRect(QPoint(), window.size());
}

// A window's position is that of its frame's top-left; its size is that of
// what lies inside the frame.
void setFrame(QWidget &window, const QRect &frame, const QMargins &margins)
{
    window.resize(frame.size().shrunkBy(margins));
    window.move(frame.topLeft());
}

} // namespace

QRect windowFrameOnScreen(const QRect &frame, const QRect &available)
{
    // Shrinking comes first: it keeps each upper bound below from falling under its lower one,
    // which std::clamp does not allow.
    const QSize size = frame.size().boundedTo(available.size());
    // On a screen from 0 to 1920, a frame 800 wide at x 1500 moves to 1120, the last place where
    // it fits.
    const int x = std::clamp(frame.x(), available.x(), available.x() + available.width() - size.width());
    const int y = std::clamp(frame.y(), available.y(), available.y() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect cascadedWindowFrame(const QRect &previous, const QSize &size, const QRect &available)
{
    // After a window at (100, 100) the next goes to (124, 124); only the position is taken from
    // previous, not its size.
    const QRect next(previous.topLeft() + QPoint(kCascadeStep, kCascadeStep), size);
    if (available.contains(next))
        return next;
    // A window larger than the screen also ends here and is shrunk to fit.
    return windowFrameOnScreen(QRect(available.topLeft(), size), available);
}

void placeNewWindow(QWidget &window, const QWidget *after)
{
    // The new window goes to the screen of the one it follows, even when that one is hidden.
    const QRect available = availableGeometry(after ? *after : window);
    const QMargins margins = frameMargins(after);
    const QSize size = window.size().grownBy(margins);
    if (after && after->isVisible()) {
        setFrame(window, cascadedWindowFrame(after->frameGeometry(), size, available), margins);
        return;
    }
    QRect centred(QPoint(), size);
    centred.moveCenter(available.center());
    setFrame(window, windowFrameOnScreen(centred, available), margins);
}

void keepWindowOnScreen(QWidget &window)
{
    // The window has no frame yet to measure, so the margins are estimated from the style.
    const QMargins margins = frameMargins(nullptr);
    // geometry starts inside the frame, so the frame's corner lies up and left of it by the
    // margins.
    const QRect frame(window.geometry().topLeft() - QPoint(margins.left(), margins.top()),
                      window.size().grownBy(margins));
    const QRect onScreen = windowFrameOnScreen(frame, availableGeometry(window));
    // A window that already fits is left exactly as it was, so the estimated margins cannot shift
    // it.
    if (onScreen != frame)
        setFrame(window, onScreen, margins);
}
