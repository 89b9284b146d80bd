#pragma once

#include <QString>

// A new unique identifier in the usual text form: upper-case hexadecimal
// groups joined by hyphens, without braces
// ("68753A44-4D6F-1226-9C60-0050E4C00067").
QString uuidString();
