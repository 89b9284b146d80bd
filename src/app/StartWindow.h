#pragma once

#include <QMainWindow>

class MenuBarBuilder;

// The window shown when the application starts without documents: the
// application's menus and an invitation to open a file.
class StartWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

    MenuBarBuilder *menus() const { return m_menus; }

signals:
    void openRequested();

private:
    MenuBarBuilder *m_menus;
};
