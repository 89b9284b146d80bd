#pragma once

#include <QtGlobal>

// Order of use of four ways, packed into one 16-bit word: row w (bits 4w..4w+3)
// has bit (3 - v) set when way w was used more recently than way v.
class OVRegexRecency
{
public:
    // Orders the ways 0 (newest), 1, 2, 3 (oldest).
    static constexpr quint16 initialWord = 0x0137;

    static quint16 use(quint16 word, int way);
    // The way whose row is all zeros; the highest-numbered one when several are.
    static int leastRecentlyUsed(quint16 word);
};
