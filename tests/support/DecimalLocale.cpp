/*
 * Switches the process-wide C numeric locale and Qt's default locale together and restores both on
 * destruction, so lifetimes must nest.
 */
#include "DecimalLocale.h"

#include <gtest/gtest.h>

#include <clocale>

// The name is copied into a string because a later setlocale call may overwrite the returned
// buffer.
DecimalLocale::DecimalLocale(Separator separator) : m_savedNumeric(std::setlocale(LC_NUMERIC, nullptr))
{
    const char *numeric = separator == Comma ? "de_DE.UTF-8" : "C";
    if (!std::setlocale(LC_NUMERIC, numeric))
        ADD_FAILURE() << "The locale " << numeric << " is not installed; scripts/setup.sh generates it.";
    QLocale::setDefault(separator == Comma ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
}

DecimalLocale::~DecimalLocale()
{
    std::setlocale(LC_NUMERIC, m_savedNumeric.c_str());
    QLocale::setDefault(m_savedDefault);
}
