#pragma once

#include "app/FullScreenWindow.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QAction;
class QWidget;

// Shows one document's page view over a whole screen and puts it back where
// it was. One view at a time is shown full screen in the application.
class FullScreenController : public QObject
{
    Q_OBJECT
public:
    struct Options {
        // A kiosk shows no menus at all; otherwise the window's menus show
        // while the mouse touches the top of the screen.
        bool kiosk = false;
        // The menu bar's menu actions of the view's window.
        QList<QAction *> menus;
        // Commands whose shortcuts keep working in full screen, leaving it
        // among them.
        QList<QAction *> shortcuts;
    };

    explicit FullScreenController(QObject *parent = nullptr);
    ~FullScreenController() override;

    bool isShowingFullscreen() const { return m_window != nullptr; }
    // The view shown full screen; null when none is.
    QWidget *view() const;
    FullScreenWindow *window() const { return m_window; }

    // Nothing happens while a view is already shown full screen.
    void enter(QWidget *view, const Options &options);
    void exit();
    // Leaves full screen only when it is this view that is shown, as when
    // its window closes.
    void exitShowing(const QWidget *view);
    void toggle(QWidget *view, const Options &options);

private:
    void restoreView();

    QPointer<FullScreenWindow> m_window;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_savedParent;
    int m_savedIndex = -1;
    QRect m_savedGeometry;
};
