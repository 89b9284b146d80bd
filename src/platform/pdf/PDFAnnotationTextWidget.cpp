/*
 * Keeps a text field's value, alignment, length limit and rotation, and paints the text inside the
 * widget's frame. Reading goes through qpdf's form field helper, so a value, alignment or limit
 * set on a parent field is found as well; the rotation comes from the widget's own /MK dictionary.
 * Painting works in coordinates centred on the field, and the multiline flag decides between
 * wrapped text and one line placed by its baseline.
 */
#include "PDFAnnotationTextWidget.h"

#include "private/PDFAnnotationValues.h"
#include "private/PDFObjects.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include <qpdf/QPDFFormFieldObjectHelper.hh>

namespace {

// Field flag: several lines.
constexpr int multilineFlag = 1 << 12;

// Gives 0 to 3 for any angle, negative ones included: -90 gives -1, then 3; 450 gives 5, then 1.
// Angles between quarter turns are cut towards zero, so 100 counts as 1.
int quarterTurns(int degrees)
{
    return ((degrees / 90) % 4 + 4) % 4;
}

} // namespace

std::shared_ptr<PDFAnnotation> PDFAnnotationTextWidget::duplicate() const
{
    auto widget = std::make_shared<PDFAnnotationTextWidget>();
    copyWidgetPropertiesTo(*widget);
    widget->m_stringValue = m_stringValue;
    widget->m_alignment = m_alignment;
    widget->m_maximumLength = m_maximumLength;
    widget->m_rotation = m_rotation;
    return widget;
}

void PDFAnnotationTextWidget::setStringValue(const QString &value)
{
    m_stringValue = value;
    didChange();
}

void PDFAnnotationTextWidget::setAlignment(PDFTextAlignment alignment)
{
    m_alignment = alignment;
    didChange();
}

void PDFAnnotationTextWidget::setMaximumLength(unsigned length)
{
    m_maximumLength = length;
    // The limit isn't painted, so this calls didEdit() where the setters of painted properties
    // call didChange().
    didEdit();
}

void PDFAnnotationTextWidget::setRotation(int degrees)
{
    m_rotation = quarterTurns(degrees) * 90;
    didChange();
}

QPDFObjectHandle PDFAnnotationTextWidget::fieldValue() const
{
    return PDFObjects::textString(m_stringValue);
}

void PDFAnnotationTextWidget::paintAppearance(QPainter *painter) const
{
    paintFrame(painter);
    const QRectF r = bounds();
    painter->save();
    // The text turns with the field; its frame is the rotated bounds.
    painter->translate(r.center());
    painter->rotate(-m_rotation);
    // An odd number of quarter turns swaps width and height. A field 20 wide and 100 high turned
    // by 90 lays its text out in 100 by 20, which the margins reduce to 96 by 18 starting at (-48,
    // -9).
    const QSizeF size = quarterTurns(m_rotation) % 2 ? r.size().transposed() : r.size();
    const QRectF text(QPointF(-size.width() / 2 + 2, -size.height() / 2 + 1), size - QSizeF(4, 2));
    const int alignment = int(qtAlignment(m_alignment));
    if (readFlags() & multilineFlag)
        drawText(painter, text, m_stringValue, font(), fontColor(), alignment | Qt::AlignTop | Qt::TextWordWrap);
    else
        drawText(painter, singleLineRect(painter, text), m_stringValue, font(), fontColor(), alignment | Qt::AlignTop);
    painter->restore();
}

// One line sits where other readers put it: its baseline 0.4 of the font
// size below the middle of the field, however short the field is, so a
// font taller than the field loses its descenders rather than its capitals.
QRectF PDFAnnotationTextWidget::singleLineRect(QPainter *painter, const QRectF &text) const
{
    // Font metrics come in the device's pixels; at 96 dpi each counts 0.75 points.
    const double toPoints = 72.0 / std::max(1, painter->device()->logicalDpiY());
    const QFontMetricsF metrics(font(), painter->device());
    // pointSizeF() is -1 for a font sized in pixels, so the size is then taken from its height.
    const double fontSize = font().pointSizeF() > 0 ? font().pointSizeF() : metrics.height() * toPoints;
    const double baseline = text.center().y() - 0.4 * fontSize;
    const double descent = metrics.descent() * toPoints;
    // Y grows upwards here, so the rectangle starts at the descent. With size 12, ascent 9,
    // descent 3 and the middle at 0, the baseline is -4.8 and the rectangle runs from -7.8 to 4.2.
    return QRectF(text.left(), baseline - descent, text.width(), metrics.ascent() * toPoints + descent);
}

void PDFAnnotationTextWidget::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotationWidget::readProperties(dictionary, context);
    QPDFFormFieldObjectHelper field(dictionary);
    m_stringValue = QString::fromStdString(field.getValueAsString());
    m_alignment = alignmentForQuadding(field.getQuadding());
    QPDFObjectHandle length = field.getInheritableFieldValue("/MaxLen");
    m_maximumLength = length.isInteger() && length.getIntValue() > 0 ? unsigned(length.getIntValue()) : 0;
    QPDFObjectHandle characteristics = dictionary.getKey("/MK");
    QPDFObjectHandle rotation = characteristics.isDictionary() ? characteristics.getKey("/R") : QPDFObjectHandle::newNull();
    // The remainder is taken before narrowing to int, so a huge number in the file can't overflow.
    m_rotation = rotation.isInteger() ? quarterTurns(int(rotation.getIntValue() % 360)) * 90 : 0;
}

void PDFAnnotationTextWidget::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotationWidget::writeProperties(dictionary, context);
    dictionary.replaceKey("/Q", QPDFObjectHandle::newInteger(pdfQuadding(m_alignment)));
    if (m_maximumLength > 0)
        dictionary.replaceKey("/MaxLen", QPDFObjectHandle::newInteger(m_maximumLength));
    else
        dictionary.removeKey("/MaxLen");
    // Needs /MK to be a dictionary once the base class has written. The handle from getKey()
    // refers to the same object, so /MK needn't be put back.
    dictionary.getKey("/MK").replaceKey("/R", QPDFObjectHandle::newInteger(m_rotation));
}
