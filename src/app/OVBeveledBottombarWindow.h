#pragma once

#include <QMainWindow>

// A main window with a bar along its foot: the status bar, always
// bottomBarHeight high, whatever it holds.
class OVBeveledBottombarWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int bottomBarHeight = 20;

    explicit OVBeveledBottombarWindow(QWidget *parent = nullptr);
};
