/*
 * Turns watermark enumerators into packed 32-bit codes and back. One table per enumeration serves
 * both directions: codeAt uses the enumerator's integer value as an index, and valueOf searches
 * for the code and returns its index as the enumerator. A table must therefore keep the order of
 * its enumeration. The public functions only pair a table with its type.
 */
#include "OVWatermarkScriptingCodes.h"

#include <array>

namespace OVWatermarkScriptingCodes {

namespace {

constexpr std::array<const char *, 10> alignmentCodes{"none", "topL", "ctrL", "botL", "Top ",
                                                       "ACtr", "Botm", "topR", "ctrR", "botR"};
// A code has meaning only within its own table: fsPg is at index 3 here but at index 1 in
// exclusionCodes.
constexpr std::array<const char *, 6> distributionCodes{"allP", "evPg", "odPg", "fsPg", "lsPg", "frmL"};
constexpr std::array<const char *, 4> exclusionCodes{"no  ", "fsPg", "lsPg", "FsLs"};
constexpr std::array<const char *, 7> sizingCodes{"Orig", "Fit ", "FitP", "Widt", "Heig", "ManT", "manu"};

// Puts the first character in the highest byte, so "Top " gives 0x546F7020; the padding space
// counts. Going through quint8 keeps a negative char from filling the higher bytes with sign bits.
quint32 codeOf(const char *code)
{
    return quint32(quint8(code[0])) << 24 | quint32(quint8(code[1])) << 16 | quint32(quint8(code[2])) << 8
           | quint32(quint8(code[3]));
}

template<std::size_t N>
quint32 codeAt(const std::array<const char *, N> &codes, int value)
{
    return value >= 0 && std::size_t(value) < N ? codeOf(codes[std::size_t(value)]) : 0;
}

// No entry packs to 0, so the 0 that codeAt gives for an out-of-range value finds nothing here.
template<class Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<const char *, N> &codes, quint32 code)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (codeOf(codes[i]) == code)
            return Enum(i);
    }
    return std::nullopt;
}

} // namespace

// The array of five admits only literals of four characters plus the terminator, which is what
// codeOf reads without checking a length.
quint32 fourCharCode(const char (&code)[5])
{
    return codeOf(code);
}

quint32 codeForAlignment(OVWatermarkAlignment value)
{
    return codeAt(alignmentCodes, int(value));
}

std::optional<OVWatermarkAlignment> alignmentForCode(quint32 code)
{
    return valueOf<OVWatermarkAlignment>(alignmentCodes, code);
}

quint32 codeForPageDistribution(OVWatermarkPageDistribution value)
{
    return codeAt(distributionCodes, int(value));
}

std::optional<OVWatermarkPageDistribution> pageDistributionForCode(quint32 code)
{
    return valueOf<OVWatermarkPageDistribution>(distributionCodes, code);
}

quint32 codeForPageExclusion(OVWatermarkPageExclusion value)
{
    return codeAt(exclusionCodes, int(value));
}

std::optional<OVWatermarkPageExclusion> pageExclusionForCode(quint32 code)
{
    return valueOf<OVWatermarkPageExclusion>(exclusionCodes, code);
}

quint32 codeForSizingMode(OVWatermarkSizingMode value)
{
    return codeAt(sizingCodes, int(value));
}

std::optional<OVWatermarkSizingMode> sizingModeForCode(quint32 code)
{
    return valueOf<OVWatermarkSizingMode>(sizingCodes, code);
}

} // namespace OVWatermarkScriptingCodes
