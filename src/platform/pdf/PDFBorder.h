#pragma once

#include <QList>
#include <QPen>

#include <memory>

// The border of an annotation: style, line width, dash pattern and corner
// radii. A border belongs to one annotation; copy() gives an independent one.
class PDFBorder
{
public:
    // Values as stored in documents and scripts.
    enum Style { Solid = 0, Dashed = 1, Beveled = 2, Inset = 3, Underline = 4 };

    virtual ~PDFBorder() = default;
    virtual std::shared_ptr<PDFBorder> copy() const;

    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width < 0 ? 0 : width; }
    // Lengths of dashes and gaps in points; empty draws a solid line.
    QList<double> dashPattern() const { return m_dashPattern; }
    void setDashPattern(const QList<double> &pattern) { m_dashPattern = pattern; }
    double horizontalCornerRadius() const { return m_horizontalCornerRadius; }
    void setHorizontalCornerRadius(double radius) { m_horizontalCornerRadius = radius; }
    double verticalCornerRadius() const { return m_verticalCornerRadius; }
    void setVerticalCornerRadius(double radius) { m_verticalCornerRadius = radius; }

    // The pen that strokes this border in colour: its width, and its dashes
    // when the style is dashed.
    QPen pen(const QColor &color) const;

    // The PDF name of a style ("S", "D", "B", "I", "U") and back; unknown
    // names give solid.
    static const char *styleName(Style style);
    static Style styleForName(const QByteArray &name);

private:
    Style m_style = Solid;
    double m_lineWidth = 1.0;
    QList<double> m_dashPattern;
    double m_horizontalCornerRadius = 0;
    double m_verticalCornerRadius = 0;
};
