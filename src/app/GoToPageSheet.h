#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

// The sheet that asks which page to go to, from 1 to the document's page
// count. OK ends it with the number typed, Cancel with 0.
class GoToPageSheet : public QDialog
{
    Q_OBJECT
public:
    GoToPageSheet(int pageCount, int current, QWidget *parent = nullptr);

    // Shows a sheet over window; ended gets the number (0 for Cancel) once
    // it is closed, and the sheet goes.
    static GoToPageSheet *showFor(QWidget *window, int pageCount, int current, std::function<void(int)> ended);

    int number() const;

private:
    QLineEdit *m_field;
};
