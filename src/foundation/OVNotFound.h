#pragma once

#include <QtGlobal>

// The index of something that is not there (a page outside any document, no
// selection). Users can see it in page labels and it is stored in files, so
// it keeps the platform's 32-bit value.
inline constexpr qint32 OVNotFound = 2147483647;
