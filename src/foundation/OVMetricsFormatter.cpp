/*
 * Turns lengths in points into text in the default unit and reads typed lengths back into points,
 * serving Qt input fields as a validator. Reading goes through LengthScanner, which splits the
 * text into number, suffix and pica points; the pieces are then converted to points and compared
 * with the bounds. While the user types, validate() first asks whether the text could still become
 * a length, then tries the full reading to tell finished input from unfinished. One formatter can
 * be registered as shared to supply the unit used elsewhere.
 */
#include "OVMetricsFormatter.h"

#include "OVNumberValues.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

// Does not own the formatter. It turns null when the formatter is deleted, and sharedUnitType()
// then falls back to the defaults.
QPointer<OVMetricsFormatter> OVMetricsFormatter::s_sharedFormatter;

namespace {

QString localizable(const char *text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup misses the
    // translation and returns the source text.
    return QCoreApplication::translate("Localizable", text);
}

QString startWithNumberMessage()
{
    return localizable(QT_TRANSLATE_NOOP("Localizable", "String has to start with a number"));
}

QString invalidUnitMessage()
{
    return localizable(QT_TRANSLATE_NOOP("Localizable", "Invalid Unit Type"));
}

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit() would also accept digits of other scripts, which the C locale conversion in
    // scanNumber() cannot read.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads lengths as the user types them: numbers with the locale's decimal
// separator, and the unit text between them, whitespace skipped before each.
class LengthScanner
{
public:
    // Only a view of the text is kept, so the string must outlive the scanner.
    explicit LengthScanner(QStringView text) : m_text(text), m_separator(decimalSeparator()) {}

    // A number with an optional sign and at least one digit.
    std::optional<double> scanNumber()
    {
        skipWhitespace();
        qsizetype i = m_position;
        QString number;
        if (i < m_text.size() && (m_text.at(i) == QLatin1Char('-') || m_text.at(i) == QLatin1Char('+')))
            number += m_text.at(i++);
        qsizetype digits = 0;
        for (; i < m_text.size() && isAsciiDigit(m_text.at(i)); ++i, ++digits)
            number += m_text.at(i);
        // The separator is consumed only with a digit on at least one side: "3." and ".5" are
        // numbers, a lone "." is not.
        if (m_text.mid(i).startsWith(m_separator)) {
            qsizetype j = i + m_separator.size();
            QString fraction;
            for (; j < m_text.size() && isAsciiDigit(m_text.at(j)); ++j)
                fraction += m_text.at(j);
            if (digits > 0 || !fraction.isEmpty()) {
                // The number is rebuilt with "." whatever the locale, because the C locale
                // converts it below: "1,5" under a comma locale becomes "1.5".
                number += QLatin1Char('.') + fraction;
                digits += fraction.size();
                i = j;
            }
        }
        // On failure the position stays before the sign or separator; only the leading whitespace
        // has been skipped.
        if (digits == 0)
            return std::nullopt;
        m_position = i;
        return QLocale::c().toDouble(number);
    }

    // The text up to the start of the next number (a digit, a sign or the
    // decimal separator), without the whitespace around it; empty when a
    // number or the end comes first. Stopping at a sign or separator lets the
    // points of picas be negative or fractional, as shown: "-1p-6", "3p.5".
    QStringView scanSuffix()
    {
        skipWhitespace();
        const qsizetype start = m_position;
        while (m_position < m_text.size() && !isNumberStart(m_position))
            ++m_position;
        return m_text.mid(start, m_position - start).trimmed();
    }

    bool isAtEnd()
    {
        skipWhitespace();
        return m_position == m_text.size();
    }

private:
    bool isNumberStart(qsizetype i) const
    {
        const QChar c = m_text.at(i);
        return isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') || m_text.mid(i).startsWith(m_separator);
    }

    void skipWhitespace()
    {
        while (m_position < m_text.size() && m_text.at(m_position).isSpace())
            ++m_position;
    }

    QStringView m_text;
    QString m_separator;
    qsizetype m_position = 0;
};

// The number of decimals worth showing for x: those of its fraction rounded to
// at most min(6, maxPrecision) places, without trailing zeros.
int decimalsFor(float x, quint32 maxPrecision)
{
    // Only the fraction is formatted, so digits before the point do not matter. For 2.5 and a
    // precision of 3 it gives "0.500", trimmed to "0.5": size 3 less point 1 less 1 leaves 1
    // decimal.
    float integralPart;
    const float fraction = std::modf(x, &integralPart);
    if (fraction == 0.0f)
        return 0;
    const int places = int(std::min<quint32>(6, maxPrecision));
    QString rounded = QString::number(std::fabs(double(fraction)), 'f', places);
    // With zero places there is no point, and trimming zeros would eat the whole number. Otherwise
    // the point stops the trimming: 0.9996 at three places gives "1.000", then "1.", so 0
    // decimals.
    const qsizetype point = rounded.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    while (rounded.endsWith(QLatin1Char('0')))
        rounded.chop(1);
    return int(rounded.size() - point - 1);
}

// value with exactly `decimals` decimals and "." as separator; a value that
// rounds to zero is shown without a sign.
QString fixedString(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    const auto isZeroDigit = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); };
    // Small negative values can round to "-0.00", which becomes "0.00".
    if (text.startsWith(QLatin1Char('-')) && std::all_of(text.cbegin() + 1, text.cend(), isZeroDigit))
        text.remove(0, 1);
    return text;
}

int wholePicas(float points)
{
    // Truncating towards zero gives the remainder the same sign as the picas: -18 points are -1
    // pica and -6 points, shown as "-1p-6".
    const float picas = std::trunc(points / 12.0f);
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    // Converting a float outside the range of int is undefined, so the value is clamped first.
    return int(std::clamp(picas, -limit, limit));
}

} // namespace

OVMetricsFormatter::OVMetricsFormatter(OVUnitType defaultUnitType, quint32 maxPrecision, const QString &placeHolder,
                                       float minValue, float maxValue, QObject *parent)
    : QValidator(parent)
    , m_defaultUnitType(defaultUnitType)
    , m_maxPrecision(maxPrecision)
    , m_placeHolder(placeHolder)
    , m_minValue(minValue)
    , m_maxValue(maxValue)
{
}

OVMetricsFormatter::OVMetricsFormatter(OVUnitType defaultUnitType, quint32 maxPrecision, const QString &placeHolder,
                                       QObject *parent)
    : OVMetricsFormatter(defaultUnitType, maxPrecision, placeHolder, -largestValue, largestValue, parent)
{
}

QString OVMetricsFormatter::stringForObjectValue(const QVariant &value) const
{
    const bool isString = value.metaType().id() == QMetaType::QString;
    // The placeholder is compared before the value is read as a number, so it is shown unchanged.
    if (isString && !m_placeHolder.isNull() && value.toString() == m_placeHolder)
        return m_placeHolder;
    // A byte array counts as no length, whatever number its bytes might spell.
    const bool isOtherText = value.metaType().id() == QMetaType::QByteArray;
    const std::optional<double> points = isOtherText ? std::nullopt : OVFloatValueOf(value);
    if (!points)
        return QString();
    const float floatPoints = float(*points);
    // No length is infinite or not a number; nor can such a value be cut
    // into whole picas.
    if (!std::isfinite(floatPoints))
        return QString();
    QString text = m_defaultUnitType == OVPicasUnit ? picasString(floatPoints) : lengthString(floatPoints);
    // The helpers write "." throughout; it is exchanged last, so that LengthScanner can read the
    // shown text back in the same locale.
    const QString separator = decimalSeparator();
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

QTextDocumentFragment OVMetricsFormatter::attributedStringForObjectValueWithDefaultAttributes(
    const QVariant &value, const QTextCharFormat &attributes) const
{
    QTextDocument document;
    QTextCursor(&document).insertText(stringForObjectValue(value), attributes);
    // The fragment holds its own copy of the content, so it outlives the local document.
    return QTextDocumentFragment(&document);
}

QString OVMetricsFormatter::lengthString(double points) const
{
    const double value = points * (1.0 / OVPointsPerUnit(m_defaultUnitType));
    return fixedString(value, decimalsFor(float(value), m_maxPrecision)) + QLatin1Char(' ')
        + OVShortUnitTypeString(m_defaultUnitType);
}

QString OVMetricsFormatter::picasString(float points) const
{
    const int picas = wholePicas(points);
    // 30 points give 2 picas and a remainder of 6, shown as "2p6".
    const float remainder = points - 12.0f * float(picas);
    return QString::number(picas) + QLatin1Char('p') + fixedString(remainder, decimalsFor(remainder, m_maxPrecision));
}

bool OVMetricsFormatter::getObjectValueForStringErrorDescription(QVariant *objectValue, const QString &text,
                                                                 QString *errorDescription) const
{
    // Empty text and the placeholder are both accepted as "no length" and skip the bounds. The
    // value becomes the placeholder if there is one, otherwise an invalid QVariant.
    if (text.isEmpty() || (!m_placeHolder.isNull() && text == m_placeHolder)) {
        if (objectValue)
            *objectValue = m_placeHolder.isNull() ? QVariant() : QVariant(m_placeHolder);
        return true;
    }
    LengthScanner scanner(text);
    std::optional<double> number = scanner.scanNumber();
    // Picas may be left out before the "p": "p6" reads as 0 picas and 6 points. A bare "p" has no
    // number on either side and is refused below.
    const bool picasWithoutNumber = !number && text.trimmed().startsWith(QLatin1Char('p'));
    if (picasWithoutNumber)
        number = 0.0;
    if (!number) {
        if (errorDescription)
            *errorDescription = startWithNumberMessage();
        return false;
    }
    const QStringView suffix = scanner.scanSuffix();
    // Only picas take a second number; after other suffixes the scanner is not asked again.
    const std::optional<double> picaPoints = suffix == QLatin1String("p") ? scanner.scanNumber() : std::nullopt;
    if (picasWithoutNumber && !picaPoints) {
        if (errorDescription)
            *errorDescription = startWithNumberMessage();
        return false;
    }
    const double value = pointsForNumberAndSuffix(*number, suffix, picaPoints);
    // The value is stored before the bounds are checked, so a caller can receive an out-of-range
    // length together with a false answer.
    if (objectValue)
        *objectValue = value;
    return isWithinBounds(value, errorDescription);
}

double OVMetricsFormatter::pointsForNumberAndSuffix(double number, QStringView suffix,
                                                    std::optional<double> picaPoints) const
{
    if (suffix.isEmpty())
        return number * OVPointsPerUnit(m_defaultUnitType);
    // "1p6" gives 1 * 12 + 6 = 18 points, and "1p" gives 12. The signs are independent: "-1p-6" is
    // -18, but "-1p6" is -6.
    if (suffix == QLatin1String("p"))
        return number * 12.0 + picaPoints.value_or(0.0);
    if (suffix == QLatin1String("in") || suffix == QLatin1String("i"))
        return number * OVPointsPerUnit(OVInchesUnit);
    if (suffix == QLatin1String("cm") || suffix == QLatin1String("c"))
        return number * OVPointsPerUnit(OVCentimetersUnit);
    if (suffix == QLatin1String("mm") || suffix == QLatin1String("m"))
        return number * OVPointsPerUnit(OVMillimetersUnit);
    // "pt" ends up here along with suffixes not listed above; the number is taken as points.
    return number;
}

bool OVMetricsFormatter::isWithinBounds(double value, QString *errorDescription) const
{
    // The bounds are single precision: compare in it, so that typing a bound
    // such as "0.1" exactly is accepted.
    const float singleValue = float(value);
    if (singleValue < m_minValue) {
        // The translated text itself is the format string, so a translation must keep exactly one
        // floating-point conversion.
        if (errorDescription)
            *errorDescription = QString::asprintf(
                qPrintable(localizable(QT_TRANSLATE_NOOP("Localizable", "Value must be equal to or greater than %2.3f"))),
                double(m_minValue));
        return false;
    }
    if (singleValue > m_maxValue) {
        if (errorDescription)
            *errorDescription = QString::asprintf(
                qPrintable(localizable(QT_TRANSLATE_NOOP("Localizable", "Value must be equal to or smaller than %2.3f"))),
                double(m_maxValue));
        return false;
    }
    return true;
}

bool OVMetricsFormatter::isPartialStringValidNewEditingStringErrorDescription(
    const QString &partialString, std::optional<QString> *newEditingString, QString *errorDescription) const
{
    // Refuses the edit. No replacement means the edit is simply dropped, while a string, even an
    // empty one, is the text to put in its place. A null message leaves errorDescription
    // untouched.
    const auto refuse = [&](std::optional<QString> replacement, const QString &message) {
        if (newEditingString)
            *newEditingString = std::move(replacement);
        if (errorDescription && !message.isNull())
            *errorDescription = message;
        return false;
    };
    const auto withoutLastCharacter = [&] { return partialString.chopped(1); };

    if (partialString.isEmpty())
        return true;
    LengthScanner scanner(partialString);
    if (!scanner.scanNumber()) {
        const QString separator = decimalSeparator();
        // These are beginnings of a number that scanNumber() cannot read yet, such as "-" on the
        // way to "-3".
        if (partialString == QLatin1String("-") || partialString == QLatin1String(".") || partialString == separator
            || partialString == QLatin1Char('-') + separator)
            return true;
        // This must come before the test for a leading "p", which would let "pt" through to be
        // accepted as a unit without a number.
        if (partialString == QLatin1String("pt"))
            return refuse(std::nullopt, QString());
        if (!partialString.startsWith(QLatin1Char('p')))
            return refuse(QString(QLatin1String("")), startWithNumberMessage());
    }
    const QStringView suffix = scanner.scanSuffix();
    if (suffix.isEmpty())
        return true;
    // Accepts "3p", "3p-" with the points still unfinished, and "3p6"; "3p6x" is refused because
    // text follows the points.
    if (suffix == QLatin1String("p"))
        return !scanner.scanNumber() || scanner.isAtEnd() || refuse(std::nullopt, QString());
    if (suffix.size() == 1) {
        // Each of these is a short unit name and also the first letter of a longer one.
        if (suffix == QLatin1String("i") || suffix == QLatin1String("c") || suffix == QLatin1String("m"))
            return true;
        // Dropping the last character turns "5x" back into "5".
        return refuse(withoutLastCharacter(), invalidUnitMessage());
    }
    if (suffix.size() == 2) {
        const bool isUnit = suffix == QLatin1String("in") || suffix == QLatin1String("cm")
            || suffix == QLatin1String("mm") || suffix == QLatin1String("pt");
        // A number after a complete unit is refused without a replacement: "5 in" passes, "5 in3"
        // does not.
        return (isUnit && !scanner.scanNumber()) || refuse(std::nullopt, QString());
    }
    return refuse(withoutLastCharacter(), invalidUnitMessage());
}

QValidator::State OVMetricsFormatter::validate(QString &input, int &pos) const
{
    // The placeholder need not look like a length, so it has to be accepted before the partial
    // check can refuse it.
    if (!m_placeHolder.isNull() && input == m_placeHolder)
        return Acceptable;
    std::optional<QString> replacement;
    QString message;
    if (!isPartialStringValidNewEditingStringErrorDescription(input, &replacement, &message)) {
        if (!message.isEmpty())
            emit inputRefused(message);
        // Invalid makes a Qt line edit reject the change and keep its earlier text.
        if (!replacement)
            return Invalid;
        input = *replacement;
        // The replacement may be shorter than the input, so the cursor is pulled back inside it:
        // "5x" with the cursor at 2 becomes "5" with it at 1.
        pos = std::min(pos, int(input.size()));
    }
    // Text that passed as partial but gives no length within the bounds is Intermediate, so the
    // user can go on typing.
    return getObjectValueForStringErrorDescription(nullptr, input) ? Acceptable : Intermediate;
}

void OVMetricsFormatter::fixup(QString &input) const
{
    // The input is left as it is; this only reports why it is not a valid length. Qt's line edit
    // calls fixup() when editing ends on text that is not acceptable.
    QString message;
    if (!getObjectValueForStringErrorDescription(nullptr, input, &message) && !message.isEmpty())
        emit inputRefused(message);
}

OVMetricsFormatter *OVMetricsFormatter::sharedFormatter()
{
    // Null when none was set or the one set has been deleted.
    return s_sharedFormatter;
}

void OVMetricsFormatter::setSharedFormatter(OVMetricsFormatter *formatter)
{
    s_sharedFormatter = formatter;
}

OVUnitType OVMetricsFormatter::sharedUnitType()
{
    return s_sharedFormatter ? s_sharedFormatter->defaultUnitType() : OVUnitTypeFromDefaults();
}

#include "moc_OVMetricsFormatter.cpp"
