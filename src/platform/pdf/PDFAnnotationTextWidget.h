/*
 * Declares a form field that holds a string and adds alignment, a length limit and rotation to
 * what the widget base class provides. The overrides report the field's type, flags and value,
 * while the setters change the state that painting and writing use.
 */
#pragma once

#include "PDFAnnotationWidget.h"
#include "PDFTextAlignment.h"

// A text form field.
class PDFAnnotationTextWidget : public PDFAnnotationWidget
{
public:
    using PDFAnnotationWidget::PDFAnnotationWidget;

    Kind kind() const override { return Kind::TextWidget; }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &value);
    PDFTextAlignment alignment() const { return m_alignment; }
    void setAlignment(PDFTextAlignment alignment);
    // The most characters the field takes; 0 for no limit.
    unsigned maximumLength() const { return m_maximumLength; }
    void setMaximumLength(unsigned length);
    // Degrees counter-clockwise, a multiple of 90.
    int rotation() const { return m_rotation; }
    void setRotation(int degrees);

    QByteArray fieldType() const override { return "Tx"; }
    // The same flags decide in paintAppearance() whether the text wraps.
    int fieldFlags() const override { return readFlags(); }
    QPDFObjectHandle fieldValue() const override;

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    // Takes the text area in the centred, turned coordinates of paintAppearance(); the result
    // keeps its width but may be taller than it.
    QRectF singleLineRect(QPainter *painter, const QRectF &text) const;
    QString m_stringValue;
    PDFTextAlignment m_alignment = PDFTextAlignment::Left;
    unsigned m_maximumLength = 0;
    // One of 0, 90, 180 or 270: both the setter and readProperties() normalise it.
    int m_rotation = 0;
};
