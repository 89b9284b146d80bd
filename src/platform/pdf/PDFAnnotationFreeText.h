/*
 * Declares the free text annotation. Its setters store a value and report the change, while
 * painting and writing take the font, colour and alignment from the fields at the time they run.
 */
#pragma once

#include "PDFAnnotation.h"
#include "PDFTextAlignment.h"

// Text written straight onto the page.
class PDFAnnotationFreeText : public PDFAnnotation
{
public:
    // Also serves as the default constructor, which duplicate() uses before copying the properties
    // over.
    explicit PDFAnnotationFreeText(const QRectF &bounds = {});

    Kind kind() const override { return Kind::FreeText; }
    QString type() const override { return QStringLiteral("FreeText"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    PDFTextAlignment alignment() const { return m_alignment; }
    void setAlignment(PDFTextAlignment alignment);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    QFont m_font;
    // Text is black unless a colour is set or read.
    QColor m_fontColor = Qt::black;
    PDFTextAlignment m_alignment = PDFTextAlignment::Left;
};
