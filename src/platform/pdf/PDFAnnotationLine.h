#pragma once

#include "PDFAnnotation.h"

#include <QPointF>

// A straight line with optional shapes at its ends.
class PDFAnnotationLine : public PDFAnnotation
{
public:
    // Line endings, valued as stored in documents and scripts.
    enum LineStyle { None = 0, Square = 1, Circle = 2, Diamond = 3, OpenArrow = 4, ClosedArrow = 5 };

    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Line; }
    QString type() const override { return QStringLiteral("Line"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    // Ends relative to the bounds' origin.
    QPointF startPoint() const { return m_startPoint; }
    void setStartPoint(const QPointF &point);
    QPointF endPoint() const { return m_endPoint; }
    void setEndPoint(const QPointF &point);
    LineStyle startLineStyle() const { return m_startLineStyle; }
    void setStartLineStyle(LineStyle style);
    LineStyle endLineStyle() const { return m_endLineStyle; }
    void setEndLineStyle(LineStyle style);
    // The fill of closed line endings; invalid for none.
    QColor interiorColor() const { return m_interiorColor; }
    void setInteriorColor(const QColor &color);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    void paintEnding(QPainter *painter, LineStyle style, const QPointF &at, const QPointF &from) const;

    QPointF m_startPoint;
    QPointF m_endPoint;
    LineStyle m_startLineStyle = None;
    LineStyle m_endLineStyle = None;
    QColor m_interiorColor;
};
