/*
 * Moves what all form-field widgets share between a PDF annotation dictionary and the model, and
 * paints the frame behind their content. Reading takes name, flags and default appearance through
 * qpdf's field helper, which follows parent fields, and the colours from /MK. Writing puts them on
 * the widget's own dictionary and registers the font in the write context. The base class's
 * color() is the border colour here, so it is stored as /BC. Field type, flags and value come from
 * virtual methods.
 */
#include "PDFAnnotationWidget.h"

#include "private/PDFAnnotationReadContext.h"
#include "private/PDFAnnotationValues.h"
#include "private/PDFAnnotationWriteContext.h"
#include "PDFBorder.h"
#include "private/PDFObjects.h"

#include <QPainter>

#include <qpdf/QPDFFormFieldObjectHelper.hh>

const PDFAnnotationWidget *PDFAnnotationWidget::of(const PDFAnnotation &annotation)
{
    // The cast below rests on kind() alone, so a class that reports one of these three kinds must
    // derive from PDFAnnotationWidget.
    const Kind kind = annotation.kind();
    const bool field = kind == Kind::TextWidget || kind == Kind::ButtonWidget || kind == Kind::ChoiceWidget;
    return field ? static_cast<const PDFAnnotationWidget *>(&annotation) : nullptr;
}

PDFAnnotationWidget::PDFAnnotationWidget(const QRectF &bounds)
    : PDFAnnotation(bounds), m_font(QStringLiteral("Helvetica"))
{
    m_font.setPointSizeF(12);
}

void PDFAnnotationWidget::copyWidgetPropertiesTo(PDFAnnotationWidget &copy) const
{
    copyPropertiesTo(copy);
    copy.m_fieldName = m_fieldName;
    copy.m_font = m_font;
    copy.m_fontColor = m_fontColor;
    copy.m_backgroundColor = m_backgroundColor;
    // Taken along so that a copy can still write back flags its kind does not model.
    copy.m_readFlags = m_readFlags;
}

void PDFAnnotationWidget::setFieldName(const QString &name)
{
    m_fieldName = name;
    didEdit();
}

void PDFAnnotationWidget::setFont(const QFont &font)
{
    m_font = font;
    didChange();
}

void PDFAnnotationWidget::setFontColor(const QColor &color)
{
    m_fontColor = color;
    didChange();
}

void PDFAnnotationWidget::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    didChange();
}

void PDFAnnotationWidget::paintFrame(QPainter *painter) const
{
    const double width = borderWidth(1);
    painter->save();
    painter->setPen(width > 0 && color().isValid() ? border() ? border()->pen(color()) : QPen(color(), width)
                                                   : QPen(Qt::NoPen));
    painter->setBrush(m_backgroundColor.isValid() ? QBrush(m_backgroundColor) : QBrush(Qt::NoBrush));
    // A stroke is centred on the rectangle's edge, so half its width is taken off each side: a
    // width of 2 insets by 1. Without a pen the background fills the whole bounds.
    const double inset = painter->pen().style() == Qt::NoPen ? 0 : width / 2;
    painter->drawRect(bounds().adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

void PDFAnnotationWidget::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    QPDFFormFieldObjectHelper field(dictionary);
    // In a widget /T is the partial field name, not the author it is in markup annotations, so no
    // user name may remain from the base class.
    setUserName({});
    m_fieldName = QString::fromStdString(field.getFullyQualifiedName());
    m_readFlags = field.getFlags();
    QPDFObjectHandle dr = QPDFObjectHandle(context.acroForm).isDictionary() ? QPDFObjectHandle(context.acroForm).getKey("/DR") : QPDFObjectHandle::newNull();
    const auto appearance =
        PDFAnnotationValues::defaultAppearance(QByteArray::fromStdString(field.getDefaultAppearance()), dr);
    m_font = appearance.font;
    m_fontColor = appearance.color;
    // The colours of a widget live in its appearance characteristics.
    QPDFObjectHandle characteristics = dictionary.getKey("/MK");
    if (characteristics.isDictionary()) {
        m_backgroundColor = PDFAnnotationValues::color(characteristics.getKey("/BG"));
        const QColor frame = PDFAnnotationValues::color(characteristics.getKey("/BC"));
        // A missing or empty /BC leaves the colour as the base class set it.
        if (frame.isValid())
            setColor(frame);
    }
    if (!dictionary.getKey("/Border").isArray() && !dictionary.getKey("/BS").isDictionary())
        setBorder(std::make_shared<PDFBorder>());
}

void PDFAnnotationWidget::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    // Must follow the base class's writing: a widget's colour goes to /MK instead.
    dictionary.removeKey("/C");
    QPDFObjectHandle characteristics = dictionary.getKey("/MK");
    // A dictionary already there is kept for its other entries; only the two colours are replaced,
    // or removed when invalid so that no old colour stays.
    if (!characteristics.isDictionary())
        characteristics = QPDFObjectHandle::newDictionary();
    if (color().isValid())
        characteristics.replaceKey("/BC", PDFAnnotationValues::colorArray(color()));
    else
        characteristics.removeKey("/BC");
    if (m_backgroundColor.isValid())
        characteristics.replaceKey("/BG", PDFAnnotationValues::colorArray(m_backgroundColor));
    else
        characteristics.removeKey("/BG");
    dictionary.replaceKey("/MK", characteristics);
    // The full dotted name, not the partial one: the form's field tree is built from it
    // afterwards.
    dictionary.replaceKey("/T", PDFObjects::textString(m_fieldName));
    dictionary.replaceKey("/FT", QPDFObjectHandle::newName("/" + fieldType().toStdString()));
    dictionary.replaceKey("/Ff", QPDFObjectHandle::newInteger(fieldFlags()));
    dictionary.replaceKey("/V", fieldValue());
    dictionary.replaceKey("/DA", QPDFObjectHandle::newString(
                                     PDFAnnotationValues::defaultAppearanceString(m_font, m_fontColor).toStdString()));
    // The appearance names a font of the form's resources; resources of the
    // field's own would hide it from readers that draw the field anew.
    dictionary.removeKey("/DR");
    // Keyed by the same resource name that /DA uses, so widgets with the same font share one
    // entry.
    context.formFonts[PDFAnnotationValues::fontResourceName(m_font)] = PDFAnnotationValues::baseFontName(m_font);
}
