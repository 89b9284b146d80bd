/*
 * Orders strings with an ICU collator, writes roman numerals, and prepares text for PDF literals
 * by reducing it to Latin 1 and escaping it. The functions are independent of one another; the one
 * piece of lasting state is the shared collator.
 */
#include "NSString_Extensions.h"

#include "platform/core/Uuid.h"

#include <unicode/ucol.h>

#include <array>
#include <utility>

namespace {

// The collator is made once and only read afterwards, which ICU allows from
// any number of threads.
class NaturalOrderCollator
{
public:
    NaturalOrderCollator()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
        if (U_FAILURE(status)) {
            m_collator = nullptr;
            return;
        }
        // At secondary strength accents still count, while case, a tertiary difference, does not.
        ucol_setStrength(m_collator, UCOL_SECONDARY);
        ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    }
    ~NaturalOrderCollator()
    {
        if (m_collator)
            ucol_close(m_collator);
    }
    // The destructor closes the handle, so a copy would close the same collator twice.
    NaturalOrderCollator(const NaturalOrderCollator &) = delete;
    NaturalOrderCollator &operator=(const NaturalOrderCollator &) = delete;

    int compare(const QString &a, const QString &b) const
    {
        // Without a collator digits compare one by one, so "10" sorts before "9".
        if (!m_collator)
            return QString::compare(a, b, Qt::CaseInsensitive);
        return ucol_strcoll(m_collator, reinterpret_cast<const UChar *>(a.utf16()), int(a.size()),
                            reinterpret_cast<const UChar *>(b.utf16()), int(b.size()));
    }

private:
    UCollator *m_collator = nullptr;
};

int sign(int value)
{
    // QString::compare may return any magnitude; this brings 7 to 1 - 0 = 1 and -3 to 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

// A character outside Latin 1 as the Latin 1 letters it is made of, its
// accents dropped ("ő" "o", the ligature "ﬁ" "fi"), or "?" when it has none.
QString latin1Approximation(char32_t codePoint)
{
    QString letters;
    const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_KD);
    for (const QChar c : decomposed) {
        if (c.isMark())
            continue;
        // One part outside Latin 1 rejects the whole character: "㎛" decomposes to a Greek mu and
        // "m", and gives "?" rather than "m".
        if (c.unicode() > 0xFF)
            return QStringLiteral("?");
        letters += c;
    }
    // A combining mark on its own leaves no letters and also becomes "?".
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

} // namespace

int OVCompareStringsWithDigitsAsNumber(const QString &string, const QString &other)
{
    static const NaturalOrderCollator collator;
    return sign(collator.compare(string, other));
}

QString OV_UUIDString()
{
    return uuidString();
}

QString OV_romanNumeralForValue(qint32 value)
{
    // The amounts must stay in descending order, with the subtractive pairs among them: 49 takes
    // 40 "xl", then 9 "ix". Zero and negative values enter no loop.
    static constexpr std::array<std::pair<qint32, const char *>, 13> numerals = {{
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
    }};
    if (value > OVLargestRomanNumeralValue)
        return QString::number(value);
    QString numeral;
    for (const auto &[amount, letters] : numerals) {
        for (; value >= amount; value -= amount)
            numeral += QLatin1String(letters);
    }
    return numeral;
}

QString OV_lossyISOLatin1String(const QString &string)
{
    QString result;
    result.reserve(string.size());
    // Going by code points makes a surrogate pair one character, so an emoji gives one "?" and not
    // two.
    for (const char32_t codePoint : string.toUcs4()) {
        if (codePoint <= 0xFF) {
            result += QChar(char16_t(codePoint));
            continue;
        }
        result += latin1Approximation(codePoint);
    }
    return result;
}

QString OV_stringByEscapingParentheses(const QString &string)
{
    QString escaped;
    escaped.reserve(string.size());
    for (const QChar c : string) {
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // Equal sizes mean nothing was escaped, so the original is returned and its data stays shared.
    return escaped.size() == string.size() ? string : escaped;
}

bool isOneOf(const QString &string, const QStringList &strings)
{
    return strings.contains(string);
}
