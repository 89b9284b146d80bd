#pragma once

#include <QStringView>

#include <compare>

// Orders two version strings such as "1.10.2" and "1.9": component by
// component (split at "."), each by the number it begins with, so "10" comes
// after "9" and numbers of any length compare; a missing component counts as
// 0 ("1.0" equals "1"). Between equal numbers the text after them decides,
// none before some ("2" before "2b").
std::strong_ordering compareVersions(QStringView left, QStringView right);
