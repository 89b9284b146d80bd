#include "OVRegexRecency.h"

quint16 OVRegexRecency::use(quint16 word, int way)
{
    word |= quint16(0xF << (4 * way));
    word &= quint16(~(0x1111 << (3 - way)));
    return word;
}

int OVRegexRecency::leastRecentlyUsed(quint16 word)
{
    for (int way = 3; way >= 0; --way) {
        if (((word >> (4 * way)) & 0xF) == 0)
            return way;
    }
    // Every use clears one column in all rows, so some row is always empty.
    qFatal("OVRegexRecency: recency word 0x%04x has no least recently used way", word);
}
