#pragma once

#include "PDFAnnotation.h"

#include <QList>
#include <QPainterPath>

// Freehand strokes.
class PDFAnnotationInk : public PDFAnnotation
{
public:
    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Ink; }
    QString type() const override { return QStringLiteral("Ink"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    // The strokes, relative to the bounds' origin. Paths are values: a copy
    // of the annotation has its own.
    QList<QPainterPath> paths() const { return m_paths; }
    void addBezierPath(const QPainterPath &path);
    void removeBezierPath(const QPainterPath &path);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    QList<QPainterPath> m_paths;
};
