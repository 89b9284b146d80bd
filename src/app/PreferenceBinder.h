#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class OVMetricsFormatter;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;
class UserDefaults;

// Ties controls to settings: a control shows its value whenever refresh() is
// called and stores what the user sets in it at once, then calls the
// edited handler with its key, so that controls depending on it can follow.
class PreferenceBinder
{
public:
    using Edited = std::function<void(const QString &key)>;
    PreferenceBinder(UserDefaults &defaults, Edited edited);

    // A check box for a boolean setting.
    QCheckBox *checkBox(const QString &key, const QString &title, QWidget *parent);
    // A pop-up whose selected index is an integer setting.
    QComboBox *popUp(const QString &key, const QStringList &items, QWidget *parent);
    // A field for an integer setting.
    QSpinBox *integerField(const QString &key, int minimum, int maximum, QWidget *parent);
    // A field showing a fraction setting (1.0) as a percentage (100 %).
    QDoubleSpinBox *percentField(const QString &key, double maximum, QWidget *parent);
    // A field for a text setting.
    QLineEdit *textField(const QString &key, QWidget *parent);
    // A field for a length setting in points, shown and read by formatter.
    QLineEdit *lengthField(const QString &key, OVMetricsFormatter &formatter, QWidget *parent);
    // A length field for a value that is not a setting of its own; key is
    // what the edited handler is told.
    QLineEdit *lengthField(const QString &key, OVMetricsFormatter &formatter, std::function<double()> current,
                           std::function<void(double)> commit, QWidget *parent);

    // Shows every setting in its control.
    void refresh() const;

private:
    UserDefaults &m_defaults;
    Edited m_edited;
    std::vector<std::function<void()>> m_refreshers;
};
