#pragma once

#include <QMainWindow>

// The window shown when the application starts without documents: the
// application's menus and an invitation to open a file.
class StartWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

signals:
    void openRequested();
};
