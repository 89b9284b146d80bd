/*
 * Draws, reads and writes text placed directly on the page, inside an optional frame. The text is
 * the base class's contents; font, colour and alignment are kept here. In the file, font and
 * colour travel together in the /DA string and alignment in /Q, so reading and writing convert
 * between those and the Qt values.
 */
#include "PDFAnnotationFreeText.h"

#include "private/PDFAnnotationReadContext.h"
#include "private/PDFAnnotationValues.h"
#include "private/PDFAnnotationWriteContext.h"
#include "PDFBorder.h"

#include <QPainter>

PDFAnnotationFreeText::PDFAnnotationFreeText(const QRectF &bounds)
    : PDFAnnotation(bounds), m_font(QStringLiteral("Helvetica"))
{
    // The default size, which stays when a file gives no /DA string.
    m_font.setPointSizeF(12);
}

std::shared_ptr<PDFAnnotation> PDFAnnotationFreeText::duplicate() const
{
    auto text = std::make_shared<PDFAnnotationFreeText>();
    copyPropertiesTo(*text);
    text->m_font = m_font;
    text->m_fontColor = m_fontColor;
    text->m_alignment = m_alignment;
    return text;
}

void PDFAnnotationFreeText::setFont(const QFont &font)
{
    m_font = font;
    didChange();
}

void PDFAnnotationFreeText::setFontColor(const QColor &color)
{
    m_fontColor = color;
    didChange();
}

void PDFAnnotationFreeText::setAlignment(PDFTextAlignment alignment)
{
    m_alignment = alignment;
    didChange();
}

void PDFAnnotationFreeText::paintAppearance(QPainter *painter) const
{
    const double width = borderWidth(1);
    painter->save();
    // A width of zero leaves out the frame, but the text is still drawn.
    if (width > 0) {
        painter->setPen(border() ? border()->pen(paintColor()) : QPen(paintColor(), width));
        painter->drawRect(bounds().adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
    // The text keeps 2 units clear of the frame: with a width of 1 it is inset by 3 on each side,
    // so bounds 200 wide leave 194 for wrapping.
    drawText(painter, bounds().adjusted(width + 2, width + 2, -width - 2, -width - 2), contents(), m_font, m_fontColor,
             int(qtAlignment(m_alignment)) | Qt::AlignTop | Qt::TextWordWrap);
    painter->restore();
}

void PDFAnnotationFreeText::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    QPDFObjectHandle da = dictionary.getKey("/DA");
    if (da.isString()) {
        // The string names its font only by a resource name, so the form's /DR resources are
        // passed along to look it up. Without a form dictionary a null object is passed instead.
        const auto appearance = PDFAnnotationValues::defaultAppearance(
            QByteArray::fromStdString(da.getStringValue()),
            QPDFObjectHandle(context.acroForm).isDictionary() ? QPDFObjectHandle(context.acroForm).getKey("/DR") : QPDFObjectHandle::newNull());
        m_font = appearance.font;
        m_fontColor = appearance.color;
    }
    // A missing or non-integer /Q counts as 0, which is left-aligned in PDF.
    QPDFObjectHandle quadding = dictionary.getKey("/Q");
    m_alignment = alignmentForQuadding(quadding.isInteger() ? quadding.getIntValue() : 0);
}

void PDFAnnotationFreeText::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    dictionary.replaceKey("/DA", QPDFObjectHandle::newString(
                                     PDFAnnotationValues::defaultAppearanceString(m_font, m_fontColor).toStdString()));
    // Records the font under its resource name in the write context, since a /DA string carries
    // only a name and not the font itself.
    context.formFonts[PDFAnnotationValues::fontResourceName(m_font)] = PDFAnnotationValues::baseFontName(m_font);
    dictionary.replaceKey("/Q", QPDFObjectHandle::newInteger(pdfQuadding(m_alignment)));
}
