/*
 * Holds a stamp whose content is one string, m_name, drawn in upper case inside a rounded frame
 * and stored under /Name. Reading and writing let the base class go first, then deal with that
 * entry. An empty name is written as no entry at all, which reads back as "Draft".
 */
#include "PDFAnnotationStamp.h"

#include "private/PDFAnnotationValues.h"

#include <QPainter>
#include <QPainterPath>

#include <qpdf/QPDFObjectHandle.hh>

std::shared_ptr<PDFAnnotation> PDFAnnotationStamp::duplicate() const
{
    auto stamp = std::make_shared<PDFAnnotationStamp>();
    copyStampPropertiesTo(*stamp);
    return stamp;
}

void PDFAnnotationStamp::copyStampPropertiesTo(PDFAnnotationStamp &copy) const
{
    copyPropertiesTo(copy);
    copy.m_name = m_name;
}

void PDFAnnotationStamp::setName(const QString &name)
{
    m_name = name;
    didChange();
}

void PDFAnnotationStamp::paintAppearance(QPainter *painter) const
{
    const QColor color = paintColor(QColor(200, 0, 0));
    // The 2-unit pen reaches 1 unit past the rectangle's edge, so the inset of 1.5 keeps the frame
    // within the bounds.
    const QRectF r = bounds().adjusted(1.5, 1.5, -1.5, -1.5);
    if (r.isEmpty())
        return;
    painter->save();
    painter->setPen(QPen(color, 2));
    painter->setBrush(Qt::NoBrush);
    const double radius = std::min(r.width(), r.height()) * 0.15;
    painter->drawRoundedRect(r, radius, radius);
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    // The smaller of a height limit and a width limit wins, but never below 4 points. In a 100 by
    // 30 frame, 5 letters give min(15, 28) = 15 and 14 letters give min(15, 10) = 10.
    font.setPointSizeF(std::max(4.0, std::min(r.height() * 0.5, r.width() / std::max<qsizetype>(3, m_name.size()) * 1.4)));
    drawText(painter, r, m_name.toUpper(), font, color, Qt::AlignCenter);
    painter->restore();
}

void PDFAnnotationStamp::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    QPDFObjectHandle name = dictionary.getKey("/Name");
    m_name = name.isName() ? PDFAnnotationValues::nameText(name) : QStringLiteral("Draft");
}

void PDFAnnotationStamp::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    if (!m_name.isEmpty())
        dictionary.replaceKey("/Name", PDFAnnotationValues::name(m_name));
    else
        dictionary.removeKey("/Name");
}
