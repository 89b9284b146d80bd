/*
 * Handles choice fields, shown either as a combo box with its current value or as a list with a
 * row per choice. Reading takes the kind from the field flags, the choices from the field and one
 * selected string from its value; fieldFlags(), fieldValue() and writeProperties() turn them back
 * into PDF entries. The value is kept apart from the choices and not checked against them, so a
 * list highlights nothing when no choice equals it.
 */
#include "PDFAnnotationChoiceWidget.h"

#include "private/PDFObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <qpdf/QPDFFormFieldObjectHelper.hh>

namespace {

// Field flag: a combo box rather than a list.
constexpr int comboFlag = 1 << 17;

} // namespace

std::shared_ptr<PDFAnnotation> PDFAnnotationChoiceWidget::duplicate() const
{
    auto widget = std::make_shared<PDFAnnotationChoiceWidget>();
    copyWidgetPropertiesTo(*widget);
    widget->m_stringValue = m_stringValue;
    widget->m_choices = m_choices;
    widget->m_listChoice = m_listChoice;
    return widget;
}

void PDFAnnotationChoiceWidget::setStringValue(const QString &value)
{
    m_stringValue = value;
    didChange();
}

void PDFAnnotationChoiceWidget::setChoices(const QStringList &choices)
{
    m_choices = choices;
    didChange();
}

void PDFAnnotationChoiceWidget::setIsListChoice(bool list)
{
    m_listChoice = list;
    didChange();
}

int PDFAnnotationChoiceWidget::fieldFlags() const
{
    // The combo bit follows m_listChoice alone; the other bits stay as read.
    return (readFlags() & ~comboFlag) | (m_listChoice ? 0 : comboFlag);
}

QPDFObjectHandle PDFAnnotationChoiceWidget::fieldValue() const
{
    return PDFObjects::textString(m_stringValue);
}

void PDFAnnotationChoiceWidget::paintAppearance(QPainter *painter) const
{
    paintFrame(painter);
    const QRectF r = bounds().adjusted(2, 1, -2, -1);
    if (!m_listChoice) {
        // The value and the menu's arrow.
        const double arrow = std::min(r.height(), 12.0);
        // The text stops 2 units short of the arrow's square, so the two do not overlap.
        drawText(painter, r.adjusted(0, 0, -arrow - 2, 0), m_stringValue, font(), fontColor(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(fontColor());
        const QPointF c(r.right() - arrow / 2, r.center().y());
        // With y up, the negative offset puts the tip below the base and the arrow points down:
        // for a size of 12, the base is 8 wide and 2 above the centre, the tip 3 below it.
        painter->drawPolygon(QPolygonF({c + QPointF(-arrow / 3, arrow / 6), c + QPointF(arrow / 3, arrow / 6),
                                        c + QPointF(0, -arrow / 4)}));
        painter->restore();
        return;
    }
    // One line per choice from the top, the chosen one highlighted.
    const double line = QFontMetricsF(font()).height();
    // bottom() is the largest y, hence the upper edge on the page; rows go down from there.
    double top = r.bottom();
    for (const QString &choice : m_choices) {
        // A row may stick out by half a unit, which absorbs small differences in font height. In a
        // height of 30, three rows of 10.1 fit, while with 10.2 the third is dropped. Choices
        // beyond that are not painted.
        if (top - line < r.top() - 0.5)
            break;
        const QRectF row(r.left(), top - line, r.width(), line);
        // The comparison is by text, so equal choices are all highlighted.
        if (choice == m_stringValue) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(153, 193, 218));
            painter->drawRect(row);
            painter->restore();
        }
        drawText(painter, row, choice, font(), fontColor(), Qt::AlignLeft | Qt::AlignVCenter);
        top -= line;
    }
}

void PDFAnnotationChoiceWidget::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotationWidget::readProperties(dictionary, context);
    QPDFFormFieldObjectHelper field(dictionary);
    m_listChoice = !(field.getFlags() & comboFlag);
    m_choices.clear();
    for (const std::string &choice : field.getChoices())
        m_choices.append(QString::fromStdString(choice));
    QPDFObjectHandle value = field.getValue();
    // A field with several selected choices has an array as its value; only the first is kept.
    if (value.isArray() && value.getArrayNItems() > 0)
        value = value.getArrayItem(0);
    m_stringValue = PDFObjects::text(value);
}

void PDFAnnotationChoiceWidget::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotationWidget::writeProperties(dictionary, context);
    QPDFObjectHandle options = QPDFObjectHandle::newArray();
    for (const QString &choice : m_choices)
        options.appendItem(PDFObjects::textString(choice));
    // The array replaces the former /Opt as a whole, and is written even when there are no
    // choices.
    dictionary.replaceKey("/Opt", options);
}
