#include "OVFDFParser.h"

#include "OVFDFError.h"

#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationReadContext.h"
#include "platform/pdf/PDFAnnotationReader.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFNamedDestinations.h"

#include <QCoreApplication>

#include <qpdf/QPDF.hh>

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace OVFDFParser {

namespace {

const std::set<std::string> readSubtypes = {"/Text",      "/FreeText", "/Circle",    "/Square", "/Highlight",
                                            "/Underline", "/StrikeOut", "/Line",     "/Widget", "/Popup"};

QString errorMessage(const char *text)
{
    return QCoreApplication::translate("OVFDFParser", text);
}

// The font of a note's body. No setting names it unless the user has set
// one: then the text box font, then Helvetica 12.
QFont noteBodyFont()
{
    const UserDefaults &defaults = UserDefaults::standard();
    QString family = defaults.stringForKey(QStringLiteral("OVAnchoredNoteFontName"));
    if (family.isEmpty())
        family = defaults.stringForKey(QStringLiteral("DefaultTextBoxFontName"));
    double size = defaults.doubleForKey(QStringLiteral("OVAnchoredNoteFontSize"));
    if (!(size > 0))
        size = defaults.doubleForKey(QStringLiteral("DefaultTextBoxFontSize"));
    QFont font(family.isEmpty() ? QStringLiteral("Helvetica") : family);
    font.setPointSizeF(size > 0 ? size : 12);
    return font;
}

// A note's contents of a title, two blanks and a body: the title stays the
// contents, the body becomes the note's text.
void splitNoteText(OVFDFNote &note)
{
    const QString contents = note.annotation->contents();
    const qsizetype pair = contents.indexOf(QLatin1String("  "));
    if (pair < 0 || pair + 2 >= contents.size())
        return;
    note.text = contents.mid(pair + 2);
    note.textFont = noteBodyFont();
    note.annotation->setContents(contents.left(pair));
}

std::optional<OVFDFNote> noteFromDictionary(QPDF &pdf, QPDFObjectHandle dictionary)
{
    if (!dictionary.isDictionary() || dictionary.isStream() || !dictionary.getKey("/Type").isNameAndEquals("/Annot"))
        return std::nullopt;
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    QPDFObjectHandle page = dictionary.getKey("/Page");
    if (!subtype.isName() || !readSubtypes.count(subtype.getName()) || !dictionary.getKey("/Rect").isArray()
        || !page.isInteger() || page.getIntValue() < 0 || page.getIntValue() > std::numeric_limits<int>::max())
        return std::nullopt;
    OVFDFNote note;
    note.annotation = PDFAnnotationReader::makeAnnotation(dictionary);
    // A widget of a field type without a kind of its own could be neither
    // drawn nor written back.
    if (note.annotation->kind() == PDFAnnotation::Kind::Unknown)
        return std::nullopt;
    const PDFNamedDestinations names(pdf);
    PDFAnnotationReadContext context;
    context.namedDestinations = &names;
    context.pageFor = [](QPDFObjectHandle) { return std::shared_ptr<PDFPage>(); };
    context.acroForm = QPDFObjectHandle::newNull();
    note.annotation->readProperties(dictionary, context);
    if (!note.annotation->border())
        note.annotation->setBorder(std::make_shared<PDFBorder>());
    note.pageIndex = int(page.getIntValue());
    if (note.annotation->kind() == PDFAnnotation::Kind::Text)
        splitNoteText(note);
    return note;
}

// Gives each note the popup its Popup entry refers to, when that was read as
// a popup of the same page.
void linkPopups(const QList<OVFDFNote> &notes, const std::map<QPDFObjGen, qsizetype> &noteOfObject,
                const std::vector<std::pair<qsizetype, QPDFObjGen>> &popupOfNote)
{
    for (const auto &[index, popupObject] : popupOfNote) {
        const auto found = noteOfObject.find(popupObject);
        if (found == noteOfObject.end())
            continue;
        const OVFDFNote &popup = notes[found->second];
        if (popup.annotation->kind() == PDFAnnotation::Kind::Popup && popup.pageIndex == notes[index].pageIndex)
            notes[index].annotation->setPopup(std::static_pointer_cast<PDFAnnotationPopup>(popup.annotation));
    }
}

} // namespace

QList<OVFDFNote> notesFromFDFData(const QByteArray &data)
{
    if (!data.startsWith("%FDF-"))
        throw OVFDFError(errorMessage("The file is not an FDF file."));
    // An FDF file is written in PDF syntax; only its header tells them apart.
    QByteArray patched = data;
    patched.replace(0, 4, "%PDF");
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    QPDFObjectHandle annotations;
    try {
        pdf.processMemoryFile("FDF data", patched.constData(), size_t(patched.size()));
        QPDFObjectHandle fdf = pdf.getRoot().getKey("/FDF");
        if (!fdf.isDictionary())
            throw OVFDFError(errorMessage("The file is not an FDF file."));
        annotations = fdf.getKey("/Annots");
    } catch (const OVFDFError &) {
        throw;
    } catch (const std::exception &) {
        throw OVFDFError(errorMessage("The FDF file is damaged and cannot be read."));
    }
    if (!annotations.isArray())
        throw OVFDFError(errorMessage("The FDF file holds no annotations."));
    QList<OVFDFNote> notes;
    std::map<QPDFObjGen, qsizetype> noteOfObject;
    std::vector<std::pair<qsizetype, QPDFObjGen>> popupOfNote;
    for (int index = 0; index < annotations.getArrayNItems(); ++index) {
        // A damaged annotation costs only itself.
        try {
            QPDFObjectHandle dictionary = annotations.getArrayItem(index);
            std::optional<OVFDFNote> note = noteFromDictionary(pdf, dictionary);
            if (!note)
                continue;
            if (dictionary.isIndirect())
                noteOfObject.emplace(dictionary.getObjGen(), notes.size());
            if (QPDFObjectHandle popup = dictionary.getKey("/Popup"); popup.isIndirect())
                popupOfNote.emplace_back(notes.size(), popup.getObjGen());
            notes.append(std::move(*note));
        } catch (const std::exception &) {
            continue;
        }
    }
    linkPopups(notes, noteOfObject, popupOfNote);
    return notes;
}

} // namespace OVFDFParser
