/*
 * Writes a colour as a colour space number plus a text of components, and reads it back.
 * componentText() and components() are the two halves of the text form; the number decides which
 * key holds the text and how many components it must have. Anything unreadable ends in an
 * ArchiveError rather than a substitute colour.
 */
#include "platform/core/ArchiveColorCodec.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// These numbers are stored in archives, so they must keep their values. Encoding writes only
// DeviceRGB and DeviceCMYK; the others are for reading.
enum ColorSpace {
    CalibratedRGB = 1,
    DeviceRGB = 2,
    CalibratedWhite = 3,
    DeviceWhite = 4,
    DeviceCMYK = 5,
    Named = 6,
};

// Each component in the shortest text that reads back to the same float,
// ended by a NUL as the platform writes it.
QByteArray componentText(std::initializer_list<float> components)
{
    QByteArray text;
    for (float component : components) {
        char number[32];
        const auto result = std::to_chars(number, number + sizeof number, component);
        if (!text.isEmpty())
            text.append(' ');
        // to_chars adds no terminator, so the length comes from the pointer it returns. The
        // components 1, 0.5, 0, 1 give "1 0.5 0 1" and then the NUL.
        text.append(number, result.ptr - number);
    }
    text.append('\0');
    return text;
}

// The components in the text, each clamped to 0…1; the alpha (the last one)
// is 1 when the text leaves it out.
std::vector<float> components(const QByteArray &text, size_t count)
{
    std::vector<float> values;
    const QByteArray trimmed = QByteArray(text).replace('\0', ' ').simplified();
    for (const QByteArray &number : trimmed.split(' ')) {
        float value = 0;
        const char *end = number.constData() + number.size();
        const auto result = std::from_chars(number.constData(), end, value);
        // Requiring the whole piece to be used refuses "0.5x", and empty text fails here too, as
        // it splits into one empty piece. Infinities and NaN are refused before the clamp.
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            throw ArchiveError(QStringLiteral("The archive is damaged: a colour has an unreadable component."));
        values.push_back(std::clamp(value, 0.0f, 1.0f));
    }
    // With count 4, "0.2 0.4 0.6" yields three values and gains an alpha of 1; two or five values
    // are refused below.
    if (values.size() == count - 1)
        values.push_back(1.0f);
    if (values.size() != count)
        throw ArchiveError(QStringLiteral("The archive is damaged: a colour has the wrong number of components."));
    return values;
}

} // namespace

void encodeColor(const QColor &color, KeyedArchiver &coder)
{
    if (color.spec() == QColor::Cmyk) {
        float c, m, y, k, a;
        color.getCmykF(&c, &m, &y, &k, &a);
        coder.encodeIntForKey(DeviceCMYK, QStringLiteral("NSColorSpace"));
        coder.encodeBytesForKey(componentText({c, m, y, k, a}), QStringLiteral("NSCMYK"));
        return;
    }
    float r, g, b, a;
    color.toRgb().getRgbF(&r, &g, &b, &a);
    coder.encodeIntForKey(DeviceRGB, QStringLiteral("NSColorSpace"));
    coder.encodeBytesForKey(componentText({r, g, b, a}), QStringLiteral("NSRGB"));
}

QColor decodeColor(KeyedUnarchiver &coder)
{
    switch (coder.decodeIntForKey(QStringLiteral("NSColorSpace"))) {
    case CalibratedRGB:
    case DeviceRGB: {
        const auto v = components(coder.decodeDataForKey(QStringLiteral("NSRGB")), 4);
        return QColor::fromRgbF(v[0], v[1], v[2], v[3]);
    }
    case CalibratedWhite:
    case DeviceWhite: {
        const auto v = components(coder.decodeDataForKey(QStringLiteral("NSWhite")), 2);
        // The one white value fills red, green and blue, so "0.5 1" is an opaque mid grey.
        return QColor::fromRgbF(v[0], v[0], v[0], v[1]);
    }
    case DeviceCMYK: {
        const auto v = components(coder.decodeDataForKey(QStringLiteral("NSCMYK")), 5);
        return QColor::fromCmykF(v[0], v[1], v[2], v[3], v[4]);
    }
    // A named colour without the fallback leaves the switch and is refused like an unknown colour
    // space.
    case Named:
        if (coder.containsValueForKey(QStringLiteral("NSColor")))
            return coder.decodeColorForKey(QStringLiteral("NSColor"));
        break;
    }
    throw ArchiveError(QStringLiteral("The archive is damaged: a colour is of a kind that cannot be read."));
}
