#pragma once

#include <QTextBrowser>

// The README that comes with the application, shown as its help.
class ReadmeWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit ReadmeWindow(QWidget *parent = nullptr);

    // Brings the one help window to the front, opening it first if needed.
    static ReadmeWindow *showShared();
};
