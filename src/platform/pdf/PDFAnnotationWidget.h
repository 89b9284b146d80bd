#pragma once

#include "PDFAnnotation.h"

// What the form-field widgets share: the field they show, the font and
// colours of their text and background. Widgets of one field share its name.
class PDFAnnotationWidget : public PDFAnnotation
{
public:
    explicit PDFAnnotationWidget(const QRectF &bounds = {});

    // annotation as the widget of a form field, or null when it is none.
    static const PDFAnnotationWidget *of(const PDFAnnotation &annotation);

    QString type() const override { return QStringLiteral("Widget"); }

    // The fully qualified field name ("address.street").
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    // Invalid for none.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // The field's type and flags (/FT, /Ff) and its value (/V) as written.
    virtual QByteArray fieldType() const = 0;
    virtual int fieldFlags() const { return 0; }
    virtual QPDFObjectHandle fieldValue() const = 0;

    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

protected:
    void copyWidgetPropertiesTo(PDFAnnotationWidget &copy) const;
    // Background and border, inside the bounds.
    void paintFrame(QPainter *painter) const;
    // The field's flags as read, for kinds to keep the ones they do not model.
    int readFlags() const { return m_readFlags; }

private:
    QString m_fieldName;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    QColor m_backgroundColor;
    int m_readFlags = 0;
};
