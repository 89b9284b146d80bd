#include "FormDataImporter.h"

#include "FormDataCSV.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "foundation/OVNumberValues.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <map>

namespace {

using Kind = PDFAnnotation::Kind;

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

// The text in the encoding its byte order mark names, else in UTF-8; none
// when the bytes are not text in that encoding.
std::optional<QString> decodedText(const QByteArray &data)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    QString text = decoder(data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// One line of the file: a field's name and what follows it.
struct FormValue
{
    QString fieldName;
    // A text or choice field's value: every field after the name.
    QString text;
    // A button's on-state value and state, when the line has both.
    std::optional<QString> onStateValue;
    qint64 state = 0;

    static FormValue fromRecord(const QStringList &record)
    {
        FormValue value{record.first(), record.mid(1).join(u','), std::nullopt, 0};
        if (record.size() >= 3) {
            value.onStateValue = record.mid(1, record.size() - 2).join(u',');
            value.state = OVLeadingIntegerValue(record.last());
        }
        return value;
    }
};

// What one widget will hold once the file is applied.
struct Target
{
    std::shared_ptr<PDFAnnotation> widget;
    QString text;
    int state = 0;
};

std::vector<Target> emptiedWidgets(const PDFDocument &document)
{
    std::vector<Target> targets;
    for (int index = 0; index < document.pageCount(); ++index) {
        for (const std::shared_ptr<PDFAnnotation> &annotation : document.pageAtIndex(index)->annotations()) {
            const Kind kind = annotation->kind();
            if (kind == Kind::ButtonWidget || kind == Kind::TextWidget || kind == Kind::ChoiceWidget)
                targets.push_back({annotation, {}, 0});
        }
    }
    return targets;
}

// False when the value names another field.
bool applyValue(Target &target, const FormValue &value)
{
    const auto &widget = static_cast<const PDFAnnotationWidget &>(*target.widget);
    if (widget.fieldName() != value.fieldName)
        return false;
    if (target.widget->kind() != Kind::ButtonWidget) {
        target.text = value.text;
        return true;
    }
    const auto &button = static_cast<const PDFAnnotationButtonWidget &>(widget);
    if (value.onStateValue && *value.onStateValue == button.onStateValue() && value.state >= 1)
        target.state = 1;
    return true;
}

// Changes only what differs: setting a field to the value it has would drop
// the appearance it was read with.
void setTarget(const Target &target)
{
    switch (target.widget->kind()) {
    case Kind::ButtonWidget: {
        const auto button = std::static_pointer_cast<PDFAnnotationButtonWidget>(target.widget);
        if (button->state() != target.state)
            undoableSetButtonWidgetState(button, target.state);
        break;
    }
    case Kind::TextWidget: {
        const auto text = std::static_pointer_cast<PDFAnnotationTextWidget>(target.widget);
        if (text->stringValue() != target.text)
            undoableSetStringValue(text, target.text);
        break;
    }
    default: {
        const auto choice = std::static_pointer_cast<PDFAnnotationChoiceWidget>(target.widget);
        if (choice->stringValue() != target.text)
            undoableSetChoiceWidgetStringValue(choice, target.text);
        break;
    }
    }
}

// The lines of the file at path that name a field, or the reason there are none.
std::optional<QList<FormValue>> readFormValues(const QString &path, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorMessage = tr("The form data could not be read: %1").arg(file.errorString());
        return std::nullopt;
    }
    const std::optional<QString> text = decodedText(file.readAll());
    if (!text) {
        *errorMessage = tr("The form data file is not text in UTF-8.");
        return std::nullopt;
    }
    QString parseError;
    const std::optional<QList<QStringList>> records = FormDataCSV::records(*text, &parseError);
    if (!records) {
        *errorMessage = tr("The form data file cannot be read: %1").arg(parseError);
        return std::nullopt;
    }
    QList<FormValue> values;
    for (const QStringList &record : *records) {
        if (record.size() >= 2)
            values += FormValue::fromRecord(record);
    }
    if (values.isEmpty())
        *errorMessage = tr("The file holds no form values: each line gives a field's name, a comma and its value.");
    return values.isEmpty() ? std::nullopt : std::optional(values);
}

} // namespace

namespace FormDataImporter {

DataImportResult importFormData(DocumentPagesContext &document, DocumentUndoContext &undo, const QString &path)
{
    DataImportResult result;
    const std::optional<QList<FormValue>> values = readFormValues(path, &result.errorMessage);
    if (!values)
        return result;
    std::vector<Target> targets = emptiedWidgets(document.masterPDFDocument());
    bool namesAField = false;
    for (const FormValue &value : *values) {
        for (Target &target : targets)
            namesAField |= applyValue(target, value);
    }
    // Emptying every field for a file meant for another form would only do harm.
    if (!namesAField) {
        result.errorMessage = tr("The file names none of the document's form fields.");
        return result;
    }
    {
        OVNamedUndoStep step(undo.undoManager(), tr("Import form data"));
        for (const Target &target : targets)
            setTarget(target);
    }
    return result;
}

} // namespace FormDataImporter
