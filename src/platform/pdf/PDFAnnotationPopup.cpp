#include "PDFAnnotationPopup.h"

#include <QPainter>

#include <qpdf/QPDFObjectHandle.hh>

std::shared_ptr<PDFAnnotation> PDFAnnotationPopup::copy() const
{
    auto popup = std::make_shared<PDFAnnotationPopup>();
    copyPropertiesTo(*popup);
    popup->m_open = m_open;
    return popup;
}

void PDFAnnotationPopup::setIsOpen(bool open)
{
    m_open = open;
    didChange();
}

void PDFAnnotationPopup::paintAppearance(QPainter *painter) const
{
    // A closed popup shows nothing; an open one its parent's text.
    if (!m_open)
        return;
    const QRectF rect = bounds();
    painter->save();
    painter->setPen(QPen(Qt::black, 0.5));
    painter->setBrush(QColor(255, 255, 204));
    painter->drawRect(rect.adjusted(0.25, 0.25, -0.25, -0.25));
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(10);
    const std::shared_ptr<PDFAnnotation> parent = m_parent.lock();
    const QString text = parent ? parent->contents() : contents();
    drawText(painter, rect.adjusted(4, 4, -4, -4), text, font, Qt::black, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    painter->restore();
}

void PDFAnnotationPopup::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    m_open = dictionary.getKey("/Open").isBool() && dictionary.getKey("/Open").getBoolValue();
}

void PDFAnnotationPopup::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    dictionary.replaceKey("/Open", QPDFObjectHandle::newBool(m_open));
}
