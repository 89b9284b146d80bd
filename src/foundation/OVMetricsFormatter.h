#pragma once

#include "OVUnits.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextDocumentFragment>
#include <QValidator>
#include <QVariant>

#include <limits>
#include <optional>

// The formatter of every length field: shows a length held in points in the
// user's unit ("2.54 cm", "3p6"), reads what the user types, with or without
// a unit suffix, back to points, checks bounds, and refuses keystrokes that
// cannot become a length. It is the field's QValidator too:
// - a keystroke that can still become a length is kept; one that cannot is
//   refused, or the text is replaced (the field cleared, or the last character
//   dropped), and inputRefused() carries the message for the user;
// - the text counts as Acceptable only when it reads as a length within the
//   bounds, so QLineEdit's editingFinished() and returnPressed() never commit
//   a value out of bounds; on Return or leaving such a field, fixup() reports
//   why through inputRefused() and leaves the text for the user to correct.
// The placeholder (the application uses "--" for no value or mixed values)
// passes unchanged both ways.
class OVMetricsFormatter : public QValidator
{
    Q_OBJECT
public:
    static constexpr float largestValue = std::numeric_limits<float>::max();

    OVMetricsFormatter(OVUnitType defaultUnitType, quint32 maxPrecision, const QString &placeHolder,
                       float minValue, float maxValue, QObject *parent = nullptr);
    // Unbounded: any finite length is accepted.
    OVMetricsFormatter(OVUnitType defaultUnitType, quint32 maxPrecision, const QString &placeHolder,
                       QObject *parent = nullptr);

    // The unit of display and of input typed without a suffix.
    OVUnitType defaultUnitType() const { return m_defaultUnitType; }
    void setDefaultUnitType(OVUnitType unit) { m_defaultUnitType = unit; }
    // The largest number of decimals shown.
    quint32 maxPrecision() const { return m_maxPrecision; }
    void setMaxPrecision(quint32 precision) { m_maxPrecision = precision; }
    // May be null: no placeholder.
    QString placeHolder() const { return m_placeHolder; }
    void setPlaceHolder(const QString &placeHolder) { m_placeHolder = placeHolder; }
    // The accepted range in points, inclusive.
    float minValue() const { return m_minValue; }
    void setMinValue(float value) { m_minValue = value; }
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float value) { m_maxValue = value; }

    // A number of points (or a string holding one) in the formatter's unit;
    // the placeholder as it is; the empty string for any other value, an
    // infinite one and NaN among them.
    QString stringForObjectValue(const QVariant &value) const;
    // The same text, all of it in the given attributes.
    QTextDocumentFragment attributedStringForObjectValueWithDefaultAttributes(const QVariant &value,
                                                                              const QTextCharFormat &attributes) const;

    // Reads text as a length and stores it in points (a double) in objectValue,
    // or the placeholder for the placeholder or an empty text. The value stays
    // stored when it is out of bounds, but the answer is false and
    // errorDescription, when given, says which bound it breaks. A text that
    // does not begin with a number is refused, except "p" and a number ("p6":
    // points only); "3p" is three picas.
    bool getObjectValueForStringErrorDescription(QVariant *objectValue, const QString &text,
                                                 QString *errorDescription = nullptr) const;

    // The check of each keystroke on the whole text being edited. When the
    // answer is false, newEditingString, when given, receives the text to show
    // in its place if there is one (the empty text clears the field), and
    // errorDescription, when given, the message for the user if there is one.
    bool isPartialStringValidNewEditingStringErrorDescription(const QString &partialString,
                                                              std::optional<QString> *newEditingString,
                                                              QString *errorDescription) const;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // The application's shared formatter, whose unit is the user's unit; set
    // once at start-up and not owned. Without one, the unit is read from the
    // user defaults.
    static OVMetricsFormatter *sharedFormatter();
    static void setSharedFormatter(OVMetricsFormatter *formatter);
    static OVUnitType sharedUnitType();

signals:
    // A message for the user about input that was refused or cannot be used.
    void inputRefused(const QString &message) const;

private:
    QString lengthString(double points) const;
    QString picasString(float points) const;
    double pointsForNumberAndSuffix(double number, QStringView suffix, std::optional<double> picaPoints) const;
    bool isWithinBounds(double value, QString *errorDescription) const;

    OVUnitType m_defaultUnitType;
    quint32 m_maxPrecision;
    QString m_placeHolder;
    float m_minValue;
    float m_maxValue;

    static QPointer<OVMetricsFormatter> s_sharedFormatter;
};
