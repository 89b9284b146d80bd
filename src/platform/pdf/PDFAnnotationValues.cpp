/*
 * Converts between PDF objects and Qt values for annotations: colours, numbers, names, point lists
 * and the default appearance string that sets a field's font and colour. Readers accept malformed
 * input and answer with an invalid colour, a fallback, an empty result or a default font instead
 * of failing. Fonts pass through one table of standard fonts in both directions, so the names
 * written for a plain standard font are recognised when read again.
 */
#include "PDFAnnotationValues.h"

#include "PDFObjects.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace PDFAnnotationValues {

namespace {

// Ties together the three names of one font: its key among the font resources, its PDF base font
// and its QFont family.
struct StandardFont {
    const char *resource;
    const char *base;
    const char *family;
};

constexpr StandardFont standardFonts[] = {
    {"Helv", "Helvetica", "Helvetica"}, {"TiRo", "Times-Roman", "Times"}, {"Cour", "Courier", "Courier"}};

// Brings a colour component into 0 to 1; 1.7 becomes 1. Infinity and NaN become 0 first, since
// std::clamp would let a NaN through to the rounding in rgb().
double unit(double value)
{
    return std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 1.0);
}

// Colours come back as the 8-bit values they were written from.
QColor rgb(double red, double green, double blue)
{
    return QColor(qRound(red * 255), qRound(green * 255), qRound(blue * 255));
}

// Expects components within 0 to 1, as unit() leaves them: QColor gives an invalid colour for
// others.
QColor cmyk(double cyan, double magenta, double yellow, double black)
{
    return QColor::fromCmykF(float(cyan), float(magenta), float(yellow), float(black)).toRgb();
}

QString familyForBaseFont(QByteArray base)
{
    // Subset fonts carry a six-letter tag: "ABCDEF+Arial".
    if (base.size() > 7 && base[6] == '+')
        base = base.mid(7);
    for (const StandardFont &standard : standardFonts) {
        if (base == standard.resource || base == standard.base)
            return QString::fromLatin1(standard.family);
    }
    // Drops only a suffix that names a style, because bold and italic are set on the QFont
    // separately: "Arial-BoldItalic" becomes "Arial", while "Foo-Bar" stays whole. A dash at the
    // very start is kept, so the family can't end up empty.
    const qsizetype dash = base.lastIndexOf('-');
    if (dash > 0) {
        const QByteArray style = base.mid(dash + 1);
        if (style.contains("Bold") || style.contains("Italic") || style.contains("Oblique") || style == "Roman")
            base = base.left(dash);
    }
    return QString::fromUtf8(base);
}

// QColor keeps a component in 16 bits and hands it back as a float: four
// decimals are finer than any screen or printer tells apart, and give back the
// 0.5 a file said rather than the 0.50000763 QColor made of it.
double colorComponent(float value)
{
    return std::round(double(value) * 10000) / 10000;
}

} // namespace

// The number of components picks the colour space: 1 for grey, 3 for RGB, 4 for CMYK. Other
// counts, or an item that isn't a number, give an invalid colour. That includes the empty array,
// which colorArray() writes for an invalid colour, so "no colour" survives a round trip.
QColor color(QPDFObjectHandle array)
{
    if (!array.isArray())
        return {};
    const int count = array.getArrayNItems();
    // This check also keeps the loop below within the four values.
    if (count != 1 && count != 3 && count != 4)
        return {};
    double values[4];
    for (int index = 0; index < count; ++index) {
        QPDFObjectHandle item = array.getArrayItem(index);
        if (!item.isNumber())
            return {};
        values[index] = unit(PDFObjects::numericValue(item));
    }
    switch (count) {
    case 1:
        return rgb(values[0], values[0], values[0]);
    case 3:
        return rgb(values[0], values[1], values[2]);
    case 4:
        return cmyk(values[0], values[1], values[2], values[3]);
    default:
        return {};
    }
}

// Writes three RGB components whatever the source, so a grey or CMYK colour from color() doesn't
// return to its old form.
QPDFObjectHandle colorArray(const QColor &color)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    if (!color.isValid())
        return array;
    const QColor rgb = color.toRgb();
    for (float value : {rgb.redF(), rgb.greenF(), rgb.blueF()})
        array.appendItem(PDFObjects::number(colorComponent(value)));
    return array;
}

double number(QPDFObjectHandle object, double fallback)
{
    if (!object.isNumber())
        return fallback;
    const double value = PDFObjects::numericValue(object);
    return std::isfinite(value) ? value : fallback;
}

QString nameText(QPDFObjectHandle object)
{
    if (!object.isName())
        return {};
    // Skips the leading slash. Latin-1 maps each byte to one character, so name() can turn the
    // text back into the same bytes.
    QByteArray bytes = QByteArray::fromStdString(object.getName()).mid(1);
    // qpdf holds a number sign the file had without an escape as a NUL.
    bytes.replace('\0', '#');
    return QString::fromLatin1(bytes);
}

// Takes the text without its slash. The copy is needed because remove() changes the string in
// place.
QPDFObjectHandle name(const QString &text)
{
    // No name holds a NUL.
    return QPDFObjectHandle::newName("/" + QString(text).remove(QChar(0)).toLatin1().toStdString());
}

// Reads a flat list x1 y1 x2 y2. A last number without a partner is dropped, so [10 20 30] gives
// the single point (10, 20). An item that isn't a number takes the fallback of number() and keeps
// the later pairs in step.
QList<QPointF> points(QPDFObjectHandle array)
{
    QList<QPointF> result;
    if (!array.isArray())
        return result;
    for (int index = 0; index + 1 < array.getArrayNItems(); index += 2)
        result.append(QPointF(number(array.getArrayItem(index)), number(array.getArrayItem(index + 1))));
    return result;
}

QPDFObjectHandle pointArray(const QList<QPointF> &points)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (const QPointF &point : points) {
        array.appendItem(PDFObjects::number(point.x()));
        array.appendItem(PDFObjects::number(point.y()));
    }
    return array;
}

// Scans the string for operators, which follow their operands, and looks back for the values. In
// "/Helv 12 Tf 1 0 0 rg", Tf is token 2 and finds the name at 0 and the size at 1; rg is token 6
// and finds red, green and blue at 3 to 5. A later operator overrides an earlier one. Without a
// usable Tf the font stays Helvetica at 12.
DefaultAppearance defaultAppearance(const QByteArray &da, QPDFObjectHandle dr)
{
    DefaultAppearance result;
    result.font = QFont(QStringLiteral("Helvetica"));
    result.font.setPointSizeF(12);
    // simplified() turns line breaks and runs of spaces into single spaces; empty tokens between
    // operands would shift the look-back.
    const QList<QByteArray> tokens = da.simplified().split(' ');
    for (qsizetype index = 0; index < tokens.size(); ++index) {
        const QByteArray &token = tokens[index];
        if (token == "Tf" && index >= 2 && tokens[index - 2].startsWith('/')) {
            const QByteArray name = tokens[index - 2].mid(1);
            // If dr has no such font, the resource name stands in for the base font, so "Helv"
            // still leads to Helvetica through the table.
            QByteArray base = name;
            QPDFObjectHandle fonts = dr.isDictionary() ? dr.getKey("/Font") : QPDFObjectHandle::newNull();
            QPDFObjectHandle font = fonts.isDictionary() ? fonts.getKey("/" + name.toStdString())
                                                         : QPDFObjectHandle::newNull();
            if (font.isDictionary() && font.getKey("/BaseFont").isName())
                base = QByteArray::fromStdString(font.getKey("/BaseFont").getName().substr(1));
            result.font.setFamily(familyForBaseFont(base));
            // The style is read from the full base name, since familyForBaseFont() cuts it off.
            result.font.setBold(base.contains("Bold"));
            result.font.setItalic(base.contains("Italic") || base.contains("Oblique"));
            const double size = tokens[index - 1].toDouble();
            // Size 0 asks the viewer to fit the text; the kit paints at 12.
            result.font.setPointSizeF(size > 0 && size < 1000 ? size : 12);
        }
        const int operands = token == "g" ? 1 : token == "rg" ? 3 : token == "k" ? 4 : 0;
        // An operator with too few tokens before it is ignored, which keeps the index from going
        // negative.
        if (operands > 0 && index >= operands) {
            std::vector<double> values;
            for (int operand = operands; operand > 0; --operand)
                values.push_back(unit(tokens[index - operand].toDouble()));
            if (operands == 1)
                result.color = rgb(values[0], values[0], values[0]);
            else if (operands == 3)
                result.color = rgb(values[0], values[1], values[2]);
            else
                result.color = cmyk(values[0], values[1], values[2], values[3]);
        }
    }
    return result;
}

// A plain standard font gets its short key; others get their base font name reduced to letters and
// digits, so a bold Arial becomes "ArialBold". A space or slash left in would break the name apart
// in the appearance string.
QByteArray fontResourceName(const QFont &font)
{
    for (const StandardFont &standard : standardFonts) {
        if (font.family() == QLatin1String(standard.family) && !font.bold() && !font.italic())
            return standard.resource;
    }
    QByteArray name;
    for (const char c : baseFontName(font)) {
        // The cast matters: bytes of a UTF-8 family name may be negative as char, which isalnum()
        // doesn't allow.
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name.isEmpty() ? QByteArray("Helv") : name;
}

// The table applies only to plain fonts, as its names carry no bold or italic: plain Times gives
// "Times-Roman", bold Times "Times-Bold". defaultAppearance() finds the style again in that
// suffix.
QByteArray baseFontName(const QFont &font)
{
    for (const StandardFont &standard : standardFonts) {
        if (font.family() == QLatin1String(standard.family) && !font.bold() && !font.italic())
            return standard.base;
    }
    QByteArray base = font.family().toUtf8();
    if (font.bold() || font.italic())
        base += QByteArray("-") + (font.bold() ? "Bold" : "") + (font.italic() ? "Italic" : "");
    return base;
}

// Builds the form that defaultAppearance() reads: name, size, Tf, three components, rg. An invalid
// colour is written as black, and a font sized in pixels, whose point size is -1, as 12.
QByteArray defaultAppearanceString(const QFont &font, const QColor &color)
{
    const QColor rgb = (color.isValid() ? color : QColor(Qt::black)).toRgb();
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    return "/" + fontResourceName(font) + ' ' + PDFObjects::numberText(size) + " Tf "
           + PDFObjects::numberText(colorComponent(rgb.redF())) + ' '
           + PDFObjects::numberText(colorComponent(rgb.greenF())) + ' '
           + PDFObjects::numberText(colorComponent(rgb.blueF())) + " rg";
}

} // namespace PDFAnnotationValues
