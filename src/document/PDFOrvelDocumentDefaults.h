#pragma once

#include "document/PDFOrvelDocumentSettings.h"

#include <array>

class UserDefaults;

// The settings a new document starts with, read from the user defaults. A
// key the defaults lack leaves the setting at its value-type default (0, NO,
// empty); a missing colour keeps the setting's own colour and leaves a bar
// one colour shorter. The imposition mode is read by the document itself,
// which switches to it.
PDFOrvelDocumentSettings documentSettingsFromDefaults(const UserDefaults &defaults);

// The keys of the twelve registration-mark positions, bit 0 first.
extern const std::array<QString, 12> OVRegistrationMarkKeys;

// The page label size used when none is set.
inline constexpr float OVDefaultPageLabelFontSize = 12;
