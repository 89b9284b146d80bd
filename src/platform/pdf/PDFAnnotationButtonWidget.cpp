/*
 * Keeps the type, state, on state name and caption of a button field, and turns them into flags, a
 * value and drawings. readProperties() fills these members from the dictionary, and painting and
 * writing then work from them. The on state name ties the parts together: fieldValue() writes it,
 * appearanceStates() offers a drawing under it, and paintAppearanceForState() takes any state but
 * "Off" as on. Both paint entry points end in paintWithState(), so screen and written appearance
 * match.
 */
#include "PDFAnnotationButtonWidget.h"

#include "private/PDFAnnotationWriteContext.h"
#include "private/PDFObjects.h"

#include <QPainter>
#include <QPainterPath>

#include <qpdf/QPDFFormFieldObjectHelper.hh>

namespace {

// Field flags of buttons.
constexpr int radioFlag = 1 << 15;
constexpr int pushButtonFlag = 1 << 16;

// The on state's name: the appearance state that is not /Off.
QString onStateName(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle ap = dictionary.getKey("/AP");
    // The normal appearance is asked first; the down appearance helps when /N names no state but
    // /Off.
    for (const char *which : {"/N", "/D"}) {
        QPDFObjectHandle states = ap.isDictionary() ? ap.getKey(which) : QPDFObjectHandle::newNull();
        // A stream here is one single appearance, without states to name.
        if (!states.isDictionary() || states.isStream())
            continue;
        for (const std::string &key : states.getKeys()) {
            // Keys come with their slash, which substr(1) drops: "/Yes" gives "Yes".
            if (key != "/Off")
                return QString::fromStdString(key.substr(1));
        }
    }
    return {};
}

} // namespace

PDFAnnotationButtonWidget::PDFAnnotationButtonWidget(const QRectF &bounds) : PDFAnnotationWidget(bounds) {}

std::shared_ptr<PDFAnnotation> PDFAnnotationButtonWidget::duplicate() const
{
    // Members are assigned directly, since the setters would call didChange() and mark the
    // duplicate as changed.
    auto button = std::make_shared<PDFAnnotationButtonWidget>();
    copyWidgetPropertiesTo(*button);
    button->m_controlType = m_controlType;
    button->m_state = m_state;
    button->m_onStateValue = m_onStateValue;
    button->m_caption = m_caption;
    button->m_highlighted = m_highlighted;
    return button;
}

void PDFAnnotationButtonWidget::setControlType(ControlType type)
{
    m_controlType = type;
    didChange();
}

void PDFAnnotationButtonWidget::setState(int state)
{
    m_state = state;
    didChange();
}

void PDFAnnotationButtonWidget::setOnStateValue(const QString &value)
{
    m_onStateValue = value;
    didChange();
}

void PDFAnnotationButtonWidget::setCaption(const QString &caption)
{
    m_caption = caption;
    didChange();
}

void PDFAnnotationButtonWidget::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    // paintWithState() does not look at the highlight, so this counts as an edit but leaves the
    // appearance read from the file in use.
    didEdit();
}

int PDFAnnotationButtonWidget::fieldFlags() const
{
    // Both type bits are cleared before one is set, so a radio button turned into a push button
    // goes from 32768 to 65536, not to their sum. Other bits that were read stay; a check box sets
    // neither.
    const int kept = readFlags() & ~(radioFlag | pushButtonFlag);
    return kept | (m_controlType == RadioButton ? radioFlag : 0) | (m_controlType == PushButton ? pushButtonFlag : 0);
}

QPDFObjectHandle PDFAnnotationButtonWidget::fieldValue() const
{
    if (m_controlType == PushButton)
        return QPDFObjectHandle::newNull();
    // Without an on state name the value is /Off even when the state is 1, as there is no name to
    // write.
    return QPDFObjectHandle::newName(m_state && !m_onStateValue.isEmpty() ? "/" + m_onStateValue.toStdString()
                                                                          : std::string("/Off"));
}

void PDFAnnotationButtonWidget::paintAppearance(QPainter *painter) const
{
    paintWithState(painter, m_state);
}

QStringList PDFAnnotationButtonWidget::appearanceStates() const
{
    if (m_controlType == PushButton || m_onStateValue.isEmpty())
        return {};
    // These names have to match what fieldValue() returns, because /AS picks the drawing by name.
    return {QStringLiteral("Off"), m_onStateValue};
}

void PDFAnnotationButtonWidget::paintAppearanceForState(QPainter *painter, const QString &state) const
{
    paintWithState(painter, state != QLatin1String("Off"));
}

void PDFAnnotationButtonWidget::paintWithState(QPainter *painter, bool on) const
{
    const QRectF r = bounds();
    const QColor mark = fontColor();
    painter->save();
    if (m_controlType == RadioButton) {
        painter->setPen(color().isValid() ? QPen(color(), borderWidth(1)) : QPen(Qt::NoPen));
        painter->setBrush(backgroundColor().isValid() ? QBrush(backgroundColor()) : QBrush(Qt::NoBrush));
        // Half the border width comes off because the pen straddles the outline: a 20 by 20 box
        // with a border of 1 gives a radius of 9.5, and the stroke ends at the bounds.
        const double radius = std::min(r.width(), r.height()) / 2 - borderWidth(1) / 2;
        painter->drawEllipse(r.center(), radius, radius);
        if (on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            painter->drawEllipse(r.center(), radius * 0.45, radius * 0.45);
        }
    } else if (m_controlType == PushButton) {
        paintFrame(painter);
        drawText(painter, r, m_caption, font(), mark, Qt::AlignCenter);
    } else {
        paintFrame(painter);
        if (on) {
            // A check mark over the middle of the box.
            const QRectF box = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
            // With y up, top() is the lower edge on the page, so the stroke dips and then rises.
            // In a 20 by 20 box at the origin it runs from (4, 10) to (8.8, 4) to (16, 16), 1.5
            // wide.
            QPainterPath check(QPointF(box.left(), box.center().y()));
            check.lineTo(box.left() + box.width() * 0.4, box.top());
            check.lineTo(box.right(), box.bottom());
            painter->setPen(QPen(mark, std::max(1.0, box.height() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(check);
        }
    }
    painter->restore();
}

void PDFAnnotationButtonWidget::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotationWidget::readProperties(dictionary, context);
    QPDFFormFieldObjectHelper field(dictionary);
    // The push button flag wins when both are set; with neither, the button is a check box.
    m_controlType = field.isPushbutton() ? PushButton : field.isRadioButton() ? RadioButton : CheckBox;
    m_onStateValue = onStateName(dictionary);
    // A check box or radio button needs some name for its on state, or fieldValue() could only
    // give /Off.
    if (m_onStateValue.isEmpty() && m_controlType != PushButton)
        m_onStateValue = QStringLiteral("Yes");
    QPDFObjectHandle state = dictionary.getKey("/AS");
    QPDFObjectHandle value = field.getInheritableFieldValue("/V");
    const std::string on = "/" + m_onStateValue.toStdString();
    // /AS belongs to this widget and decides when present; the value, which may be inherited from
    // a parent field, counts only without it. So /AS /Off with /V /Yes reads as off.
    m_state = m_controlType != PushButton
              && (state.isName() ? state.getName() == on : value.isName() && value.getName() == on);
    QPDFObjectHandle characteristics = dictionary.getKey("/MK");
    m_caption = characteristics.isDictionary() ? PDFObjects::text(characteristics.getKey("/CA")) : QString();
}

void PDFAnnotationButtonWidget::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotationWidget::writeProperties(dictionary, context);
    if (m_controlType == PushButton) {
        // A push button holds no value or state, so entries left in the dictionary go.
        dictionary.removeKey("/V");
        dictionary.removeKey("/AS");
    } else {
        dictionary.replaceKey("/AS", fieldValue());
    }
    if (!m_caption.isEmpty())
        dictionary.getKey("/MK").replaceKey("/CA", PDFObjects::textString(m_caption));
}
