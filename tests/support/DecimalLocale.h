#pragma once

#include <QLocale>

#include <string>

// Sets, while it lives, how numbers are written and read by the C library
// (LC_NUMERIC, as Qt's setlocale leaves it for the user) and by Qt's default
// QLocale: with a "." or, as for a German user, with a "," decimal separator.
// The "," locale must be installed (scripts/setup.sh generates it); a test
// fails when it is not, as it could not show what it checks.
class DecimalLocale
{
public:
    enum Separator { Point, Comma };

    explicit DecimalLocale(Separator separator);
    ~DecimalLocale();

    DecimalLocale(const DecimalLocale &) = delete;
    DecimalLocale &operator=(const DecimalLocale &) = delete;

private:
    QLocale m_savedDefault;
    std::string m_savedNumeric;
};
