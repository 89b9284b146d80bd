/*
 * Turns FDF data into notes that carry what is needed to place them on pages. PDFFDF does the
 * reading, and a failure it reports becomes an OVFDFError with a translated message. Otherwise
 * each annotation is paired with its page index, given a border if it lacks one and, if it is a
 * text note, split into title and body.
 */
#include "OVFDFParser.h"

#include "OVFDFError.h"

#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFFDF.h"

#include <QCoreApplication>

namespace OVFDFParser {

namespace {

const QList<QByteArray> readSubtypes = {"Text",      "FreeText",  "Circle", "Square", "Highlight",
                                        "Underline", "StrikeOut", "Line",   "Widget", "Popup"};

// The context name and the English literals are the lookup key for translations; without a match
// Qt returns the literal itself.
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
    // Family and size fall back separately, so a note font set without a size takes the text box
    // size.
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
    // The first pair of blanks decides: "Title  Body" has it at 5, so the text is "Body" from 7 on
    // and "Title" stays. Later pairs remain in the body.
    const qsizetype pair = contents.indexOf(QLatin1String("  "));
    // With nothing after the blanks, as in "Title  ", the contents stay whole, blanks included.
    if (pair < 0 || pair + 2 >= contents.size())
        return;
    note.text = contents.mid(pair + 2);
    note.textFont = noteBodyFont();
    note.annotation->setContents(contents.left(pair));
}

} // namespace

QList<OVFDFNote> notesFromFDFData(const QByteArray &data)
{
    PDFFDF::ReadFailure failure = PDFFDF::ReadFailure::None;
    const QList<PDFFDF::Annotation> annotations = PDFFDF::readAnnotations(data, readSubtypes, &failure);
    switch (failure) {
    case PDFFDF::ReadFailure::None:
        break;
    case PDFFDF::ReadFailure::NotFDF:
        throw OVFDFError(errorMessage("The file is not an FDF file."));
    case PDFFDF::ReadFailure::Damaged:
        throw OVFDFError(errorMessage("The FDF file is damaged and cannot be read."));
    case PDFFDF::ReadFailure::NoAnnotations:
        throw OVFDFError(errorMessage("The FDF file holds no annotations."));
    }
    QList<OVFDFNote> notes;
    for (const PDFFDF::Annotation &read : annotations) {
        OVFDFNote note;
        note.annotation = read.annotation;
        note.pageIndex = read.pageIndex;
        // Callers can rely on each returned annotation having a border.
        if (!note.annotation->border())
            note.annotation->setBorder(std::make_shared<PDFBorder>());
        if (note.annotation->kind() == PDFAnnotation::Kind::Text)
            splitNoteText(note);
        notes.append(std::move(note));
    }
    return notes;
}

} // namespace OVFDFParser
