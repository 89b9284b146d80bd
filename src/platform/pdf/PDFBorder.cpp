/*
 * Turns an annotation border's stored style, width and dashes into a QPen, and maps its styles to
 * and from their PDF names.
 */
#include "PDFBorder.h"

#include <QByteArray>

namespace {

// Indexed by the Style value, so the order must follow the enum.
constexpr const char *styleNames[] = {"S", "D", "B", "I", "U"};

} // namespace

std::shared_ptr<PDFBorder> PDFBorder::copy() const
{
    return std::make_shared<PDFBorder>(*this);
}

QPen PDFBorder::pen(const QColor &color) const
{
    QPen pen(color, m_lineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    // Square caps, QPen's default, would lengthen each dash by a line width.
    pen.setCapStyle(Qt::FlatCap);
    if (m_style == Dashed && m_lineWidth > 0) {
        // QPen counts dashes in line widths; a pattern with an odd count
        // repeats, as in PDF.
        QList<qreal> dashes;
        for (double length : m_dashPattern)
            dashes.append(length / m_lineWidth);
        if (dashes.size() % 2 == 1)
            dashes += dashes;
        // No pattern gives 3 points on and 3 off; at width 2 that is 1.5 and 1.5.
        if (dashes.isEmpty())
            dashes = {3 / m_lineWidth, 3 / m_lineWidth};
        pen.setDashPattern(dashes);
    }
    return pen;
}

const char *PDFBorder::styleName(Style style)
{
    return styleNames[int(style) >= 0 && int(style) <= 4 ? int(style) : 0];
}

PDFBorder::Style PDFBorder::styleForName(const QByteArray &name)
{
    for (int index = 0; index < 5; ++index) {
        if (name == styleNames[index])
            return Style(index);
    }
    return Solid;
}
