#pragma once

#include <QDialog>

#include <functional>

class GridSettings;
class OVMetricsFormatter;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The sheet that edits a grid: the spacing of its major lines and the
// position of the first one (in the user's unit), the minor steps between
// two major lines and the colours of both kinds of line. Every change goes to
// the settings as soon as a field is left or a choice is made.
class GridSheet : public QDialog
{
    Q_OBJECT
public:
    // The settings must outlive the sheet.
    explicit GridSheet(GridSettings &settings, QWidget *parent = nullptr);

    // Shows a sheet for the settings over the given window; it goes when
    // closed.
    static GridSheet *showFor(GridSettings &settings, QWidget *window);

    // Ends editing of the field being typed in, then closes the sheet.
    void endSession();

private:
    QLineEdit *addLengthField(const QString &name, OVMetricsFormatter *formatter,
                              std::function<double()> current, std::function<void(double)> commit);
    QPushButton *addColorButton(const QString &name, std::function<QColor()> current,
                                std::function<void(const QColor &)> commit);
    QSpinBox *addStepsBox(const QString &name, unsigned current, std::function<void(unsigned)> commit);

    GridSettings &m_settings;
    QLabel *m_message;
};
