#pragma once

#include <QtGlobal>

#include <limits>

// A location and a length in UTF-16 units of a string, as the regular-expression
// operations take and answer them.
struct OVRegexRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    constexpr qsizetype end() const { return location + length; }
    friend constexpr bool operator==(const OVRegexRange &, const OVRegexRange &) = default;
};

// Location of a range that was not found; the value is shown to users, so it
// stays the largest signed 32-bit integer.
inline constexpr qsizetype OVRegexNotFound = 2147483647;

// A range length that stands for "from the location to the end of the string".
inline constexpr qsizetype OVRegexToEnd = std::numeric_limits<qsizetype>::max();

inline constexpr OVRegexRange OVRegexNotFoundRange{OVRegexNotFound, 0};
inline constexpr OVRegexRange OVRegexWholeString{0, OVRegexToEnd};

#include <QMetaType>
Q_DECLARE_METATYPE(OVRegexRange)
