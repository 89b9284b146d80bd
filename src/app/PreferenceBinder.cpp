/*
 * Builds preference controls and wires each one both ways between its widget and the user
 * defaults. A factory method creates the control, adds a closure to m_refreshers that reads the
 * value into it, and connects a signal that stores an edit and then calls the edited handler. New
 * controls show no setting until refresh() runs the closures. The closures hold plain pointers to
 * the controls and the connections hold this, so the binder must outlive the edits, and the
 * controls must outlive the last refresh().
 */
#include "app/PreferenceBinder.h"

#include "foundation/OVMetricsFormatter.h"
#include "platform/core/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

// The edited handler must hold a callable: the controls call it without checking, and an empty
// std::function would throw.
PreferenceBinder::PreferenceBinder(UserDefaults &defaults, Edited edited)
    : m_defaults(defaults)
    , m_edited(std::move(edited))
{
}

QCheckBox *PreferenceBinder::checkBox(const QString &key, const QString &title, QWidget *parent)
{
    auto *box = new QCheckBox(title, parent);
    box->setObjectName(key);
    m_refreshers.push_back([this, box, key] {
        // setChecked emits toggled when the state changes. Unblocked, a refresh would write the
        // value back and call the edited handler as if the user had clicked.
        const QSignalBlocker quiet(box);
        box->setChecked(m_defaults.boolForKey(key));
    });
    QObject::connect(box, &QCheckBox::toggled, box, [this, key](bool checked) {
        m_defaults.setObjectForKey(checked, key);
        m_edited(key);
    });
    return box;
}

// The position in items is what gets stored, so reordering items or inserting one changes the
// meaning of values already saved. A stored index beyond the list leaves the pop-up with nothing
// selected.
QComboBox *PreferenceBinder::popUp(const QString &key, const QStringList &items, QWidget *parent)
{
    auto *popUp = new QComboBox(parent);
    popUp->setObjectName(key);
    popUp->addItems(items);
    m_refreshers.push_back([this, popUp, key] {
        const QSignalBlocker quiet(popUp);
        popUp->setCurrentIndex(int(m_defaults.integerForKey(key)));
    });
    // activated answers the user's choice alone, not setCurrentIndex, and it comes even when the
    // same item is picked again.
    QObject::connect(popUp, &QComboBox::activated, popUp, [this, key](int index) {
        m_defaults.setObjectForKey(index, key);
        m_edited(key);
    });
    return popUp;
}

QSpinBox *PreferenceBinder::integerField(const QString &key, int minimum, int maximum, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(key);
    field->setRange(minimum, maximum);
    m_refreshers.push_back([this, field, key] {
        const QSignalBlocker quiet(field);
        field->setValue(int(m_defaults.integerForKey(key)));
    });
    // editingFinished comes on Enter and on loss of focus, not at each keystroke, so half-typed
    // numbers are not stored. A saved value outside the range is shown clamped, and the clamped
    // number is what gets stored next.
    QObject::connect(field, &QSpinBox::editingFinished, field, [this, field, key] {
        m_defaults.setObjectForKey(field->value(), key);
        m_edited(key);
    });
    return field;
}

QDoubleSpinBox *PreferenceBinder::percentField(const QString &key, double maximum, QWidget *parent)
{
    auto *field = new QDoubleSpinBox(parent);
    field->setObjectName(key);
    // maximum is a fraction like the setting itself: 2.0 lets the field run from 0 to 200 %.
    field->setRange(0, maximum * 100);
    field->setSuffix(QStringLiteral(" %"));
    m_refreshers.push_back([this, field, key] {
        const QSignalBlocker quiet(field);
        field->setValue(m_defaults.doubleForKey(key) * 100);
    });
    QObject::connect(field, &QDoubleSpinBox::editingFinished, field, [this, field, key] {
        // Undoes the factor of 100: 75 in the field is stored as 0.75. A float that reads back
        // slightly off, as 33 % does, still shows as 33.00, because the spin box rounds to two
        // decimals.
        m_defaults.setObjectForKey(float(field->value() / 100), key);
        m_edited(key);
    });
    return field;
}

QLineEdit *PreferenceBinder::textField(const QString &key, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(key);
    m_refreshers.push_back([this, field, key] {
        const QSignalBlocker quiet(field);
        field->setText(m_defaults.stringForKey(key));
    });
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field, key] {
        m_defaults.setObjectForKey(field->text(), key);
        m_edited(key);
    });
    return field;
}

QLineEdit *PreferenceBinder::lengthField(const QString &key, OVMetricsFormatter &formatter, QWidget *parent)
{
    // Hands the other overload a reader and a writer for the setting at key. The object name is
    // set here because that overload leaves its field unnamed.
    QLineEdit *field = lengthField(
        key, formatter, [this, key] { return m_defaults.doubleForKey(key); },
        [this, key](double points) { m_defaults.setObjectForKey(float(points), key); }, parent);
    field->setObjectName(key);
    return field;
}

QLineEdit *PreferenceBinder::lengthField(const QString &key, OVMetricsFormatter &formatter,
                                         std::function<double()> current, std::function<void(double)> commit,
                                         QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // The field and its closures keep a reference to the formatter, which must therefore outlive
    // them. As a validator it also holds back editingFinished on Enter while the text is not
    // acceptable.
    field->setValidator(&formatter);
    field->setAlignment(Qt::AlignRight);
    const auto show = [field, &formatter, current] { field->setText(formatter.stringForObjectValue(current())); };
    m_refreshers.push_back(show);
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, key, field, &formatter, show, commit] {
        QVariant value;
        // The placeholder or an empty field leaves the setting as it was.
        if (formatter.getObjectValueForStringErrorDescription(&value, field->text())
            && value.typeId() == QMetaType::Double) {
            commit(value.toDouble());
            m_edited(key);
        }
        // Runs after the commit and the edited handler, so the field shows the value as it now
        // stands in the formatter's own notation. Rejected text is replaced by the current value.
        show();
    });
    return field;
}

void PreferenceBinder::refresh() const
{
    for (const auto &refresher : m_refreshers)
        refresher();
}
