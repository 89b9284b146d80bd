/*
 * Turns FDF data into annotations and an annotation back into the text of an FDF object. Reading
 * has qpdf parse the data as a PDF, makes an annotation of each dictionary that passes the checks,
 * and links popups in a second pass, since a popup may stand later in the list than the annotation
 * that refers to it. Writing has PDFAnnotationWriter build a dictionary in a scratch document,
 * then prints from it the entries one table names, in the table's order. The two directions share
 * no state.
 */
#include "PDFFDF.h"

#include "PDFAnnotation.h"
#include "PDFAnnotationPopup.h"
#include "private/PDFWrittenNames.h"
#include "private/PDFAnnotationReadContext.h"
#include "private/PDFAnnotationReader.h"
#include "private/PDFAnnotationWriteContext.h"
#include "private/PDFAnnotationWriter.h"
#include "private/PDFNamedDestinations.h"
#include "private/PDFObjects.h"

#include <qpdf/QPDF.hh>

#include <limits>
#include <map>
#include <vector>

namespace PDFFDF {

namespace {

// ---- Reading ----

bool isReadSubtype(QPDFObjectHandle subtype, const QList<QByteArray> &subtypes)
{
    // qpdf gives names with their slash, so "/Text" is compared as "Text".
    return subtype.isName() && subtypes.contains(QByteArray::fromStdString(subtype.getName().substr(1)));
}

// Answers nothing for a dictionary to be skipped. What qpdf or the reader throws is left to the
// caller, which then drops this one entry.
std::optional<Annotation> annotationFromDictionary(QPDF &pdf, QPDFObjectHandle dictionary,
                                                   const QList<QByteArray> &subtypes)
{
    if (!dictionary.isDictionary() || dictionary.isStream() || !dictionary.getKey("/Type").isNameAndEquals("/Annot"))
        return std::nullopt;
    QPDFObjectHandle page = dictionary.getKey("/Page");
    // The page is checked as qpdf's 64-bit integer, so that the cast to int below loses nothing:
    // 2147483648 is refused rather than wrapped to a negative index.
    if (!isReadSubtype(dictionary.getKey("/Subtype"), subtypes) || !dictionary.getKey("/Rect").isArray()
        || !page.isInteger() || page.getIntValue() < 0 || page.getIntValue() > std::numeric_limits<int>::max())
        return std::nullopt;
    Annotation read;
    read.annotation = PDFAnnotationReader::makeAnnotation(dictionary);
    // A widget of a field type without a kind of its own could be neither
    // drawn nor written back.
    if (read.annotation->kind() == PDFAnnotation::Kind::Unknown)
        return std::nullopt;
    // The context holds only a pointer to names, which is built on objects, so both must live
    // until readAnnotation returns.
    PDFStreamedObjects objects(pdf);
    const PDFNamedDestinations names(pdf, objects);
    PDFAnnotationReadContext context;
    context.namedDestinations = &names;
    // Each destination is answered with a null pointer, so no annotation read here gets a page to
    // point to from this callback.
    context.destinationFor = [](QPDFObjectHandle, const PDFDestination &) { return std::shared_ptr<PDFDestination>(); };
    context.acroForm = QPDFObjectHandle::newNull();
    PDFAnnotationReader::readAnnotation(*read.annotation, dictionary, context);
    read.pageIndex = int(page.getIntValue());
    return read;
}

// Gives each annotation the popup its Popup entry refers to, when that was
// read as a popup of the same page.
void linkPopups(const QList<Annotation> &annotations, const std::map<QPDFObjGen, qsizetype> &annotationOfObject,
                const std::vector<std::pair<qsizetype, QPDFObjGen>> &popupOfAnnotation)
{
    // The first of each pair is a position in annotations, not in the file's list.
    for (const auto &[index, popupObject] : popupOfAnnotation) {
        // Nothing is found when the popup is not in the list, or was skipped, for instance because
        // subtypes does not name it. The annotation then stays without one.
        const auto found = annotationOfObject.find(popupObject);
        if (found == annotationOfObject.end())
            continue;
        const Annotation &popup = annotations[found->second];
        // The kind check is what makes the static cast below valid.
        if (popup.annotation->kind() == PDFAnnotation::Kind::Popup && popup.pageIndex == annotations[index].pageIndex)
            annotations[index].annotation->setPopup(std::static_pointer_cast<PDFAnnotationPopup>(popup.annotation));
    }
}

// ---- Writing ----

enum class EntryKind { Name, Text, Integer, Number, Boolean, Array, PageIndex, PopupReference };

struct Entry {
    // Without its slash: annotationEntries adds one both to look the entry up and to print it.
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
    // Items left out leave no gap, so later ones move up: [0 null 5] becomes two numbers. Nested
    // arrays are dropped too.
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
    // For example the bytes a ( LF 0xFE come out as (a\(\n\376). Line ends are escaped because a
    // reader takes a bare carriage return in a literal for a line feed.
    QByteArray text("(");
    // Octal escapes are padded to three digits, as a reader would take a following digit into a
    // shorter one: byte 5 before the character 1 must be \0051, since \51 is a closing
    // parenthesis.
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

// The annotation's dictionary as the kit writes it into a PDF, without its
// appearance.
QPDFObjectHandle writtenDictionary(QPDF &pdf, const PDFAnnotation &annotation)
{
    PDFAnnotationWriteContext context;
    context.pdf = &pdf;
    // Pages have no object in the scratch document, so whatever asks for one gets null.
    context.objectFor = [](const std::weak_ptr<PDFPage> &) { return QPDFObjectHandle::newNull(); };
    return PDFAnnotationWriter::writeAnnotation(annotation, context);
}

// Numbers and booleans start with a space, since the key is put right before them: "/F" and "4"
// would otherwise join into the name /F4. Names, strings and arrays begin with a delimiter and
// need none. The page and popup kinds never get here from annotationEntries, which prints them
// itself.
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

// The failure pointer must not be null. An empty list with ReadFailure::None means that the list
// was there but none of its items could be used.
QList<Annotation> readAnnotations(const QByteArray &data, const QList<QByteArray> &subtypes, ReadFailure *failure)
{
    *failure = ReadFailure::None;
    if (!data.startsWith("%FDF-")) {
        *failure = ReadFailure::NotFDF;
        return {};
    }
    // An FDF file is written in PDF syntax; only its header tells them apart.
    QByteArray patched = data;
    // Four bytes replace four, so the byte offsets in a cross-reference table still hold. The
    // caller's data is not touched, as patched detaches from it.
    patched.replace(0, 4, "%PDF");
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    QPDFObjectHandle list;
    try {
        // qpdf reads from this buffer without copying it, and loads objects only when they are
        // asked for, so patched has to outlive pdf.
        pdf.processMemoryFile("FDF data", patched.constData(), size_t(patched.size()));
        QPDFObjectHandle fdf = pdf.getRoot().getKey("/FDF");
        // A file that parses but has no FDF dictionary in its root counts as NotFDF; one that qpdf
        // throws on counts as Damaged.
        if (!fdf.isDictionary()) {
            *failure = ReadFailure::NotFDF;
            return {};
        }
        list = fdf.getKey("/Annots");
    } catch (const std::exception &) {
        *failure = ReadFailure::Damaged;
        return {};
    }
    if (!list.isArray()) {
        *failure = ReadFailure::NoAnnotations;
        return {};
    }
    QList<Annotation> annotations;
    std::map<QPDFObjGen, qsizetype> annotationOfObject;
    std::vector<std::pair<qsizetype, QPDFObjGen>> popupOfAnnotation;
    for (int index = 0; index < list.getArrayNItems(); ++index) {
        // A damaged annotation costs only itself.
        try {
            QPDFObjectHandle dictionary = list.getArrayItem(index);
            std::optional<Annotation> read = annotationFromDictionary(pdf, dictionary, subtypes);
            if (!read)
                continue;
            // Both records take the size of annotations as the position the annotation is about to
            // get, so they must come before the append. The loop index would not do, since skipped
            // items shift the positions: if item 0 is skipped, item 1 is stored at 0. An object
            // listed twice keeps its first position.
            if (dictionary.isIndirect())
                annotationOfObject.emplace(dictionary.getObjGen(), annotations.size());
            // Only an indirect popup can be matched, as the match is by object number and
            // generation.
            if (QPDFObjectHandle popup = dictionary.getKey("/Popup"); popup.isIndirect())
                popupOfAnnotation.emplace_back(annotations.size(), popup.getObjGen());
            annotations.append(std::move(*read));
        } catch (const std::exception &) {
            continue;
        }
    }
    linkPopups(annotations, annotationOfObject, popupOfAnnotation);
    return annotations;
}

std::optional<QByteArray> annotationEntries(const PDFAnnotation &annotation, int pageIndex,
                                            std::optional<int> popupObjectNumber)
{
    QPDF pdf;
    QPDFObjectHandle dictionary;
    // An annotation whose entries read from a damaged file cannot be copied
    // is not written.
    try {
        // The scratch document must be set up before the writer makes objects in it, and must live
        // as long as dictionary is read.
        pdf.emptyPDF();
        dictionary = writtenDictionary(pdf, annotation);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    QByteArray text;
    // Entries follow one another without separators, for instance /Type/Annot/Subtype/Text/Page 2.
    for (const Entry &entry : entries) {
        std::optional<QByteArray> value;
        if (entry.kind == EntryKind::PageIndex)
            value = ' ' + QByteArray::number(pageIndex);
        else if (entry.kind == EntryKind::PopupReference) {
            // The number comes from the caller, because a popup reference in the dictionary would
            // name an object of the scratch document. Generation 0 is assumed, so the caller must
            // write the popup under it.
            if (popupObjectNumber)
                value = ' ' + QByteArray::number(*popupObjectNumber) + " 0 R";
        } else
            value = valueText(entry, dictionary.getKey(std::string("/") + entry.key));
        if (value)
            text += '/' + QByteArray(entry.key) + *value;
    }
    return text;
}

} // namespace PDFFDF
