#include "OVPDFPage_FDF.h"

#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationWriteContext.h"
#include "platform/pdf/PDFAnnotationWriter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFObjects.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFWrittenNames.h"

#include <qpdf/QPDF.hh>

namespace {

enum class EntryKind { Name, Text, Integer, Number, Boolean, Array, PageIndex, PopupReference };

struct Entry {
    const char *key;
    EntryKind kind;
};

// What an FDF annotation object holds, in the order it is written; entries
// the annotation lacks, or holds with another kind of value, are left out.
constexpr Entry entries[] = {
    {"Type", EntryKind::Name},          {"Subtype", EntryKind::Name},
    {"Page", EntryKind::PageIndex},     {"Rect", EntryKind::Array},
    {"Contents", EntryKind::Text},      {"NM", EntryKind::Text},
    {"M", EntryKind::Text},             {"F", EntryKind::Integer},
    {"C", EntryKind::Array},            {"T", EntryKind::Text},
    {"Popup", EntryKind::PopupReference}, {"CA", EntryKind::Number},
    {"RC", EntryKind::Text},            {"CreationDate", EntryKind::Text},
    {"IRT", EntryKind::Text},           {"Subj", EntryKind::Text},
    {"RT", EntryKind::Name},            {"IT", EntryKind::Name},
    {"Open", EntryKind::Boolean},       {"State", EntryKind::Text},
    {"StateModel", EntryKind::Text},    {"QuadPoints", EntryKind::Array},
    {"DA", EntryKind::Text},            {"Q", EntryKind::Integer},
    {"DS", EntryKind::Text},            {"CL", EntryKind::Array},
    {"RD", EntryKind::Array},           {"LE", EntryKind::Array},
    {"L", EntryKind::Array},            {"IC", EntryKind::Array},
    {"LL", EntryKind::Number},          {"LLE", EntryKind::Number},
    {"Cap", EntryKind::Boolean},        {"LLO", EntryKind::Number},
    {"CP", EntryKind::Name},            {"CO", EntryKind::Array},
    {"Vertices", EntryKind::Array},     {"Sy", EntryKind::Name},
    {"FS", EntryKind::Text},            {"H", EntryKind::Name},
    {"R", EntryKind::Integer},          {"BC", EntryKind::Array},
    {"BG", EntryKind::Array},           {"AC", EntryKind::Text},
    {"TP", EntryKind::Integer},
};

// A name in PDF syntax.
QByteArray nameText(QPDFObjectHandle name)
{
    return QByteArray::fromStdString(PDFWrittenNames::syntax(name));
}

// A number as written: reals are read from their text, whatever the C
// library's locale.
QByteArray numberText(QPDFObjectHandle number)
{
    const double value = number.isInteger() ? double(number.getIntValue())
                                            : QByteArray::fromStdString(number.getRealValue()).toDouble();
    return PDFObjects::numberText(value);
}

// The numbers and names of an array; what else it holds is left out.
QByteArray arrayText(QPDFObjectHandle array)
{
    QByteArrayList items;
    for (QPDFObjectHandle item : array.getArrayAsVector()) {
        if (item.isNumber())
            items.append(numberText(item));
        else if (item.isName())
            items.append(nameText(item));
    }
    return '[' + items.join(' ') + ']';
}

// A string literal of the string's bytes (PDFDocEncoding, or UTF-16 with its
// byte order mark), in printable ASCII: delimiters and line ends escaped,
// other bytes as octal escapes.
QByteArray stringText(const std::string &bytes)
{
    QByteArray text("(");
    for (const unsigned char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            text += '\\' + QByteArray(1, char(c));
        else if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c >= 0x20 && c < 0x7f)
            text += char(c);
        else
            text += '\\' + QByteArray::number(c, 8).rightJustified(3, '0');
    }
    return text + ')';
}

// What the export writes is every annotation that has a subtype.
bool isWritten(const PDFAnnotation &annotation)
{
    return !annotation.type().isEmpty();
}

// The number the export gives the popup of the annotation at index, which it
// numbers objectNumber; none when the popup is not on the page's list.
std::optional<int> popupObjectNumber(const QList<std::shared_ptr<PDFAnnotation>> &annotations, int index,
                                     int objectNumber)
{
    const std::shared_ptr<PDFAnnotationPopup> popup = annotations[index]->popup();
    const int popupIndex = popup ? int(annotations.indexOf(popup)) : -1;
    if (popupIndex < 0)
        return std::nullopt;
    int number = objectNumber;
    for (int between = index + 1; between <= popupIndex; ++between)
        number += isWritten(*annotations[between]);
    for (int between = popupIndex; between < index; ++between)
        number -= isWritten(*annotations[between]);
    return number;
}

// The annotation's dictionary as the kit writes it into a PDF, without its
// appearance.
QPDFObjectHandle writtenDictionary(QPDF &pdf, const PDFAnnotation &annotation)
{
    PDFAnnotationWriteContext context;
    context.pdf = &pdf;
    context.objectFor = [](const PDFPage *) { return QPDFObjectHandle::newNull(); };
    return PDFAnnotationWriter::writeAnnotation(annotation, context);
}

std::optional<QByteArray> valueText(const Entry &entry, QPDFObjectHandle value)
{
    switch (entry.kind) {
    case EntryKind::Name:
        return value.isName() ? std::optional(nameText(value)) : std::nullopt;
    case EntryKind::Text:
        return value.isString() ? std::optional(stringText(value.getStringValue())) : std::nullopt;
    case EntryKind::Integer:
        return value.isInteger() ? std::optional(' ' + QByteArray::number(value.getIntValue())) : std::nullopt;
    case EntryKind::Number:
        return value.isNumber() ? std::optional(' ' + numberText(value)) : std::nullopt;
    case EntryKind::Boolean:
        return value.isBool() ? std::optional(QByteArray(value.getBoolValue() ? " true" : " false")) : std::nullopt;
    case EntryKind::Array:
        return value.isArray() ? std::optional(arrayText(value)) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QByteArray> FDFStringForAnnotationAtIndexForObjectRefNumber(const PDFPage &page, int index,
                                                                          int objectNumber)
{
    const int pageIndex = page.document() ? page.document()->indexForPage(&page) : -1;
    const QList<std::shared_ptr<PDFAnnotation>> annotations = page.annotations();
    if (pageIndex < 0 || index < 0 || index >= annotations.size() || !isWritten(*annotations[index]))
        return std::nullopt;
    QPDF pdf;
    QPDFObjectHandle dictionary;
    // An annotation whose entries read from a damaged file cannot be copied
    // is not written.
    try {
        pdf.emptyPDF();
        dictionary = writtenDictionary(pdf, *annotations[index]);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    QByteArray text;
    for (const Entry &entry : entries) {
        std::optional<QByteArray> value;
        if (entry.kind == EntryKind::PageIndex)
            value = ' ' + QByteArray::number(pageIndex);
        else if (entry.kind == EntryKind::PopupReference) {
            if (const std::optional<int> popup = popupObjectNumber(annotations, index, objectNumber))
                value = ' ' + QByteArray::number(*popup) + " 0 R";
        } else
            value = valueText(entry, dictionary.getKey(std::string("/") + entry.key));
        if (value)
            text += '/' + QByteArray(entry.key) + *value;
    }
    return text;
}
