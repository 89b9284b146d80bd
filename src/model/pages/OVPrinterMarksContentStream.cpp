/*
 * Turns a list of mark elements into the text of a PDF content stream. An overload of operatorsFor
 * for each element type writes colour, geometry and painting operator; operators joins these in
 * list order, so later elements paint over earlier ones, and layer wraps the text as a composer
 * item. Each fragment sets its own colour, and its width where it strokes, so it doesn't depend on
 * what an earlier one left. The line cap is set just once, at the start.
 */
#include "OVPrinterMarksContentStream.h"

#include "platform/pdf/PDFComposerContentLayer.h"
#include "platform/pdf/PDFNumberText.h"

#include <QList>

#include <algorithm>

#include <cmath>

namespace OVPrinterMarksContentStream {

namespace {

// The share of a cubic Bézier's control arm in a quarter circle's radius.
constexpr double quarterCircleArm = 0.5522847498307936;

QByteArray numbers(std::initializer_list<double> values)
{
    QList<QByteArray> texts;
    for (double value : values)
        texts += PDFObjects::numberText(value);
    return texts.join(' ');
}

// Colours are held in 16 bits a component: four decimals give every
// component a device can tell apart, and 0.5 stays "0.5".
double component(float value)
{
    // 0.5 is held as 32768 of 65535, about 0.5000076; times 10000 it rounds to 5000, which gives
    // 0.5 again.
    return std::round(value * 10000.0) / 10000.0;
}

enum class Use { Stroke, Fill };

QByteArray colorOperator(const QColor &color, Use use)
{
    // PDF keeps separate colours for stroking and filling: the upper-case operators set the first,
    // the lower-case ones the second.
    const bool stroke = use == Use::Stroke;
    if (color.spec() == QColor::Cmyk) {
        float c, m, y, k;
        color.getCmykF(&c, &m, &y, &k);
        return numbers({component(c), component(m), component(y), component(k)}) + (stroke ? " K\n" : " k\n");
    }
    float r, g, b;
    color.toRgb().getRgbF(&r, &g, &b);
    return numbers({component(r), component(g), component(b)}) + (stroke ? " RG\n" : " rg\n");
}

// Four cubic curves, counterclockwise with y up, from the rightmost point. For bounds (0, 0, 10,
// 10) the path starts at (10, 5), and its first curve runs by way of (10, 7.76) and (7.76, 10) to
// (5, 10).
QByteArray circlePath(const QRectF &bounds)
{
    const double cx = bounds.center().x(), cy = bounds.center().y();
    const double rx = bounds.width() / 2, ry = bounds.height() / 2;
    const double ax = rx * quarterCircleArm, ay = ry * quarterCircleArm;
    return numbers({cx + rx, cy}) + " m\n"
           + numbers({cx + rx, cy + ay, cx + ax, cy + ry, cx, cy + ry}) + " c\n"
           + numbers({cx - ax, cy + ry, cx - rx, cy + ay, cx - rx, cy}) + " c\n"
           + numbers({cx - rx, cy - ay, cx - ax, cy - ry, cx, cy - ry}) + " c\n"
           + numbers({cx + ax, cy - ry, cx + rx, cy - ay, cx + rx, cy}) + " c\nh\n";
}

QByteArray operatorsFor(const OVPrinterMarkLine &line)
{
    return colorOperator(line.color, Use::Stroke) + numbers({line.width}) + " w\n"
           + numbers({line.line.x1(), line.line.y1()}) + " m " + numbers({line.line.x2(), line.line.y2()})
           + " l S\n";
}

QByteArray operatorsFor(const OVPrinterMarkCircle &circle)
{
    if (circle.filled)
        return colorOperator(circle.color, Use::Fill) + circlePath(circle.bounds) + "f\n";
    return colorOperator(circle.color, Use::Stroke) + numbers({circle.width}) + " w\n" + circlePath(circle.bounds)
           + "S\n";
}

QByteArray operatorsFor(const OVPrinterMarkSquare &square)
{
    const QRectF &r = square.rect;
    return colorOperator(square.color, Use::Fill) + numbers({r.x(), r.y(), r.width(), r.height()}) + " re f\n";
}

QByteArray literalString(const QString &text)
{
    QByteArray escaped;
    for (const char c : text.toLatin1()) {
        // Unescaped, a parenthesis or backslash could end the string early or alter what follows
        // it; a(b is written as a\(b.
        if (c == '(' || c == ')' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return '(' + escaped + ')';
}

QByteArray operatorsFor(const OVPrinterMarkText &text)
{
    // BT resets the text position, so Td counts from the origin of the space and not from an
    // earlier text.
    return "BT\n" + colorOperator(text.color, Use::Fill) + PDFComposerContentLayer::standardFontName + ' '
           + numbers({text.size}) + " Tf\n" + numbers({text.origin.x(), text.origin.y()}) + " Td "
           + literalString(text.text) + " Tj\nET\n";
}

bool hasText(const OVPrinterMarkElements &elements)
{
    return std::any_of(elements.begin(), elements.end(), [](const OVPrinterMarkElement &element) {
        return std::holds_alternative<OVPrinterMarkText>(element);
    });
}

} // namespace

QByteArray operators(const OVPrinterMarkElements &elements)
{
    // Butt caps: a line ends exactly at its end points, as with the painter's flat caps.
    QByteArray content("0 J\n");
    for (const OVPrinterMarkElement &element : elements)
        content += std::visit([](const auto &fragment) { return operatorsFor(fragment); }, element);
    return content;
}

std::shared_ptr<PDFComposerItem> layer(const OVPrinterMarkElements &elements)
{
    // A font is named only when some element is text, the one kind that selects a font.
    return std::make_shared<PDFComposerContentLayer>(operators(elements),
                                                     hasText(elements) ? QByteArray("Helvetica") : QByteArray());
}

} // namespace OVPrinterMarksContentStream
