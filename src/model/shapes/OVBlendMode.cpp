/*
 * Translates stored blend-mode numbers into the names a PDF uses and the modes QPainter draws
 * with. Both lookups index a table directly by the number, so the order of the entries carries the
 * meaning, and a number outside a table gives an empty result.
 */
#include "OVBlendMode.h"

QByteArray OVPDFBlendModeName(int blendMode)
{
    // Sixteen entries, 0 to 15: number 7 gives ColorBurn, while 16 lies past the end and gives an
    // empty name.
    static const char *const names[] = {"",           "Multiply",   "Screen",     "Overlay",  "Darken",
                                        "Lighten",    "ColorDodge", "ColorBurn",  "SoftLight", "HardLight",
                                        "Difference", "Exclusion",  "Hue",        "Saturation", "Color",
                                        "Luminosity"};
    if (blendMode < 0 || blendMode >= int(std::size(names)))
        return {};
    return names[blendMode];
}

std::optional<QPainter::CompositionMode> OVCompositionModeForBlendMode(int blendMode)
{
    using M = QPainter::CompositionMode;
    // The empty slots at 12 to 15 and at 26 must stay: dropping one would shift the entries after
    // it, and 27 would no longer reach Plus.
    static constexpr std::optional<M> modes[] = {
        M::CompositionMode_SourceOver,      M::CompositionMode_Multiply,   M::CompositionMode_Screen,
        M::CompositionMode_Overlay,         M::CompositionMode_Darken,     M::CompositionMode_Lighten,
        M::CompositionMode_ColorDodge,      M::CompositionMode_ColorBurn,  M::CompositionMode_SoftLight,
        M::CompositionMode_HardLight,       M::CompositionMode_Difference, M::CompositionMode_Exclusion,
        std::nullopt,                       std::nullopt,                  std::nullopt,
        std::nullopt,                       M::CompositionMode_Clear,      M::CompositionMode_Source,
        M::CompositionMode_SourceIn,        M::CompositionMode_SourceOut,  M::CompositionMode_SourceAtop,
        M::CompositionMode_DestinationOver, M::CompositionMode_DestinationIn,
        M::CompositionMode_DestinationOut,  M::CompositionMode_DestinationAtop,
        M::CompositionMode_Xor,             std::nullopt,                  M::CompositionMode_Plus,
    };
    if (blendMode < 0 || blendMode >= int(std::size(modes)))
        return std::nullopt;
    return modes[blendMode];
}
