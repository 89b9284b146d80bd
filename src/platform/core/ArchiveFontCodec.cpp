/*
 * Writes a font's family, size, weight and slant under separate keys and rebuilds the font from
 * them. Sizes and weights are checked on reading before they reach QFont, and a bad one raises an
 * ArchiveError.
 */
#include "platform/core/ArchiveFontCodec.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <cmath>

namespace {

// Larger sizes than any page can show are taken as damage.
constexpr double maximumSize = 100000;

[[noreturn]] void throwDamaged()
{
    throw ArchiveError(QStringLiteral("The archive is damaged: a font has an impossible size or weight."));
}

} // namespace

void encodeFont(const QFont &font, KeyedArchiver &coder)
{
    coder.encodeStringForKey(font.family(), QStringLiteral("NSName"));
    // Qt reports a point size of -1 for a font sized in pixels, so this test picks the key that
    // holds the real size.
    if (font.pointSizeF() > 0)
        coder.encodeDoubleForKey(font.pointSizeF(), QStringLiteral("NSSize"));
    else
        coder.encodeIntForKey(font.pixelSize(), QStringLiteral("pixelSize"));
    coder.encodeIntForKey(font.weight(), QStringLiteral("weight"));
    coder.encodeBoolForKey(font.italic(), QStringLiteral("italic"));
}

QFont decodeFont(KeyedUnarchiver &coder)
{
    QFont font(coder.decodeStringForKey(QStringLiteral("NSName")));
    if (coder.containsValueForKey(QStringLiteral("pixelSize"))) {
        const int pixels = coder.decodeIntForKey(QStringLiteral("pixelSize"));
        if (pixels <= 0 || pixels > maximumSize)
            throwDamaged();
        font.setPixelSize(pixels);
    } else {
        const double points = coder.decodeDoubleForKey(QStringLiteral("NSSize"));
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(points > 0 && points <= maximumSize))
            throwDamaged();
        font.setPointSizeF(points);
    }
    // The weight may be absent; the font then keeps the one it was constructed with.
    if (coder.containsValueForKey(QStringLiteral("weight"))) {
        const int weight = coder.decodeIntForKey(QStringLiteral("weight"));
        if (weight < 1 || weight > 1000)
            throwDamaged();
        font.setWeight(QFont::Weight(weight));
    }
    font.setItalic(coder.decodeBoolForKey(QStringLiteral("italic")));
    return font;
}
