/*
 * Reads the values of a page's button, text and choice fields into a map, sets them back from such
 * a map, and lists them as comma-separated lines. Reading and setting build their keys the same
 * way, so a map taken from one page can fill another with the same fields. Button states travel as
 * numbers in text form, the other values as they are. Annotations of other kinds are passed over.
 */
#include "OVPDFPage_FormValues.h"

#include "foundation/NSDictionaryAdditions.h"
#include "foundation/OVNumberValues.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFPage.h"

#include <algorithm>
#include <optional>

namespace {

using Kind = PDFAnnotation::Kind;

// The kind is checked before the cast, since a static_cast to the wrong class is undefined
// behaviour.
const PDFAnnotationButtonWidget *asButton(const PDFAnnotation &annotation)
{
    return annotation.kind() == Kind::ButtonWidget ? static_cast<const PDFAnnotationButtonWidget *>(&annotation)
                                                   : nullptr;
}

// The text of a text or choice field; nothing for any other annotation.
std::optional<QString> textValue(const PDFAnnotation &annotation)
{
    switch (annotation.kind()) {
    case Kind::TextWidget: return static_cast<const PDFAnnotationTextWidget &>(annotation).stringValue();
    case Kind::ChoiceWidget: return static_cast<const PDFAnnotationChoiceWidget &>(annotation).stringValue();
    default: return std::nullopt;
    }
}

// Setting a field to the value it has would drop the appearance it was read with.
void setTextValue(PDFAnnotation &annotation, const QString &value)
{
    if (textValue(annotation) == value)
        return;
    if (annotation.kind() == Kind::TextWidget)
        static_cast<PDFAnnotationTextWidget &>(annotation).setStringValue(value);
    else if (annotation.kind() == Kind::ChoiceWidget)
        static_cast<PDFAnnotationChoiceWidget &>(annotation).setStringValue(value);
}

QString buttonKey(const PDFAnnotationButtonWidget &button)
{
    const QString onState = button.onStateValue();
    // Radio buttons of one group share a field name, so the on state tells them apart: field size
    // with on state A4 gives size<<|OnStateValue|>>:A4.
    if (onState.isEmpty())
        return button.fieldName();
    return button.fieldName() + QStringLiteral("<<|OnStateValue|>>:%1").arg(onState);
}

// A field of a comma-separated line as RFC 4180 writes it.
QString csvField(const QString &text)
{
    static const QList<QChar> special{u',', u'"', u'\r', u'\n'};
    if (std::none_of(special.begin(), special.end(), [&text](QChar c) { return text.contains(c); }))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too: a"b
    // becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QMap<QString, QString> annotationWidgetFieldNamesAndUserValues(const PDFPage &page)
{
    QMap<QString, QString> values;
    for (const auto &annotation : page.annotations()) {
        QString key, value;
        if (const PDFAnnotationButtonWidget *button = asButton(*annotation)) {
            key = buttonKey(*button);
            value = QString::number(button->state());
        } else if (const std::optional<QString> text = textValue(*annotation)) {
            key = static_cast<const PDFAnnotationWidget &>(*annotation).fieldName();
            value = *text;
        } else {
            continue;
        }
        // Where several widgets share a key, the first on the page supplies the value.
        if (!OV_hasKey(values, key))
            values.insert(key, value);
    }
    return values;
}

void setAnnotationWidgetFieldNamesAndUserValues(PDFPage &page, const QMap<QString, QString> &values)
{
    for (const auto &annotation : page.annotations()) {
        if (annotation->kind() == Kind::ButtonWidget) {
            auto &button = static_cast<PDFAnnotationButtonWidget &>(*annotation);
            // Buttons are only ever switched on here. A value of 0 leaves the button as it is, and
            // one already on is not set again.
            if (OVLeadingIntegerValue(values.value(buttonKey(button))) != 0 && button.state() != 1)
                button.setState(1);
        } else if (textValue(*annotation)) {
            const auto it = values.constFind(static_cast<const PDFAnnotationWidget &>(*annotation).fieldName());
            // A field missing from the map keeps its text, while an empty value in the map clears
            // it.
            if (it != values.constEnd())
                setTextValue(*annotation, *it);
        }
    }
}

// Gives one line per field widget, repeated names included. Text yields name,value and a button
// name,on state,state, such as size,A4,1.
QStringList annotationWidgetFieldNamesAndUserValuesForExport(const PDFPage &page)
{
    QStringList lines;
    for (const auto &annotation : page.annotations()) {
        QString value;
        if (const PDFAnnotationButtonWidget *button = asButton(*annotation)) {
            // A button without an on state keeps its line, with nothing after the comma.
            if (!button->onStateValue().isEmpty())
                value = csvField(button->onStateValue()) + u',' + QString::number(button->state());
        } else if (const std::optional<QString> text = textValue(*annotation)) {
            value = csvField(*text);
        } else {
            continue;
        }
        lines += csvField(static_cast<const PDFAnnotationWidget &>(*annotation).fieldName()) + u',' + value;
    }
    return lines;
}
