/*
 * Turns typed page ranges into OVPageRange values and back. parse splits the text into tokens and
 * passes each to rangeForToken, which reads numbers off the front with scanInteger; a missing
 * value from either means the token is refused. A range stores its first page and the distance to
 * its last, so a single page has length 0.
 */
#include "imposition/editor/OVPageRangeTokens.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("OVPageRangeTokens", text);
}

// The integer at the start of text, which is then past it; nothing when
// text does not begin with a digit or the number is too large.
std::optional<int> scanInteger(QStringView &text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const int value = text.first(digits).toInt(&ok);
    // Moves past the digits even when the number does not fit an int. "12-5" gives 12 and leaves
    // "-5".
    text = text.sliced(digits);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// "a", or "a" then any number of "-" and "b"; what follows is refused.
std::optional<OVPageRange> rangeForToken(QStringView token, int ruleType)
{
    const std::optional<int> first = scanInteger(token);
    if (!first)
        return std::nullopt;
    // "5--9" therefore reads as "5-9", and "5-" as page 5 alone.
    while (token.startsWith(u'-'))
        token = token.sliced(1);
    std::optional<int> last;
    if (!token.isEmpty()) {
        last = scanInteger(token);
        if (!last || !token.isEmpty())
            return std::nullopt;
    }
    if (*first < 1)
        return std::nullopt;
    // Other rule types need a well-formed second number but neither compare nor keep it: "4-2"
    // gives (4, 0).
    if (ruleType != OVStepRepeatRule::PageRanges || !last)
        return OVPageRange{*first, 0};
    if (*last < *first)
        return std::nullopt;
    return OVPageRange{*first, *last - *first};
}

} // namespace

OVPageRangeTokens::Result OVPageRangeTokens::parse(const QString &text, int ruleType)
{
    // A run of separators counts as one, and empty parts at the ends are dropped, so blank text is
    // accepted with no ranges. Blanks split around a hyphen too: "5 - 9" becomes three tokens, and
    // the lone "-" is refused.
    static const QRegularExpression separators(QStringLiteral("[, ;:'./\\\\|]+"));
    const QStringList tokens = text.split(separators, Qt::SkipEmptyParts);
    Result result;
    if (ruleType == OVStepRepeatRule::PageGroups && tokens.size() > MaximumGroupTokens) {
        result.refusal = tr("A rule of page groups takes at most two group sizes.");
        return result;
    }
    for (const QString &token : tokens) {
        const std::optional<OVPageRange> range = rangeForToken(token, ruleType);
        if (!range) {
            // Ranges read before the bad token are dropped, so a refused result carries none.
            result.ranges.clear();
            result.refusal = tr("\"%1\" is not a page range: pages are counted from 1, and a range ends on or "
                                "after the page it starts with.")
                                 .arg(token);
            return result;
        }
        result.ranges.append(*range);
    }
    return result;
}

QString OVPageRangeTokens::displayString(const OVPageRange &range)
{
    if (range.length == 0)
        return QString::number(range.location);
    return QStringLiteral("%1-%2").arg(range.location).arg(range.location + range.length);
}

QString OVPageRangeTokens::text(const QList<OVPageRange> &ranges)
{
    QStringList strings;
    for (const OVPageRange &range : ranges)
        strings.append(displayString(range));
    // The comma and blank are separators for parse, so the text can be read back in.
    return strings.join(QStringLiteral(", "));
}
