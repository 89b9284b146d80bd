/*
 * Builds FDF files in memory, passes them to OVFDFParser::notesFromFDFData and checks the notes
 * that come back or the OVFDFError thrown. One sample file with every supported kind serves twice:
 * intact, to check each entry's value, and as the raw material that is cut and corrupted. Notes
 * are checked by their position, so the order of the sample's entries matters. The font test
 * changes the shared user defaults and has to put them back.
 */
#include "model/pages/OVFDFError.h"
#include "model/pages/OVFDFParser.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFBorder.h"

#include "FDFTestFiles.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Kind = PDFAnnotation::Kind;

// The cast is not checked at run time, so T must match the annotation's kind.
template <class T>
T &as(const OVFDFNote &note)
{
    return static_cast<T &>(*note.annotation);
}

// One annotation of every kind read, then those left out: a kind not read
// (ink), no /Type, a rectangle that is no array, a page that is no integer
// or below 0, and a widget of no field type.
QByteArray everyKindFile()
{
    // The first ten entries are read and the last six yield nothing. The test below finds notes by
    // their place here, so a readable entry put in the middle shifts its indexes.
    return FDFTestFiles::fdfFile({
        "/Type/Annot/Subtype/Text/Page 0/Rect[10 20 30 40]/Contents(Title  Body  more)/Name/Help/C[1 0 0]"
        "/Open true/T(Ann)/M(D:20240506070809Z)",
        "/Type/Annot/Subtype/FreeText/Page 1/Rect[50.5 60 250 100]/Contents(Free)/DA(/Helv 14 Tf 0 0 1 rg)"
        "/Border[0 0 2[3 2]]/Q 2",
        "/Type/Annot/Subtype/Circle/Page 0/Rect[0 0 50 50]/BS<</W 3/S/B>>/IC[0 1 0]",
        "/Type/Annot/Subtype/Square/Page 0/Rect[60 0 110 50]/F 6",
        "/Type/Annot/Subtype/Highlight/Page 2/Rect[100 200 300 220]/QuadPoints[100 220 300 220 100 200 300 200]"
        "/C[1 1 0]",
        "/Type/Annot/Subtype/Underline/Page 0/Rect[0 0 10 10]",
        "/Type/Annot/Subtype/StrikeOut/Page 0/Rect[0 0 10 10]",
        "/Type/Annot/Subtype/Line/Page 0/Rect[10 10 110 60]/L[20 20 100 50]/LE[/OpenArrow/Diamond]/IC[0 0 1]",
        "/Type/Annot/Subtype/Widget/Page 0/Rect[10 300 200 320]/FT/Tx/T(name)/V(Jane)/Ff 0",
        "/Type/Annot/Subtype/Popup/Page 0/Rect[300 300 400 360]/Open true",
        "/Type/Annot/Subtype/Ink/Page 0/Rect[0 0 10 10]/InkList[[1 1 5 5]]",
        "/Subtype/Square/Page 0/Rect[0 0 10 10]",
        "/Type/Annot/Subtype/Square/Page 0/Rect 5",
        "/Type/Annot/Subtype/Square/Page 1.5/Rect[0 0 10 10]",
        "/Type/Annot/Subtype/Square/Page -1/Rect[0 0 10 10]",
        "/Type/Annot/Subtype/Widget/Page 0/Rect[0 0 10 10]",
    });
}

TEST(OVFDFParserRead, everyKindWithItsEntries)
{
    const QList<OVFDFNote> notes = OVFDFParser::notesFromFDFData(everyKindFile());
    // Stops the test on a wrong count, since the lines below index up to 9.
    ASSERT_EQ(notes.size(), 10);
    // Highlight, Underline and StrikeOut share the kind Markup and are told apart further down by
    // markupType.
    const QList<Kind> kinds = {Kind::Text,   Kind::FreeText, Kind::Circle, Kind::Square,     Kind::Markup,
                               Kind::Markup, Kind::Markup,   Kind::Line,   Kind::TextWidget, Kind::Popup};
    for (qsizetype index = 0; index < notes.size(); ++index)
        EXPECT_EQ(notes[index].annotation->kind(), kinds[index]) << index;

    const auto &note = as<PDFAnnotationText>(notes[0]);
    EXPECT_EQ(notes[0].pageIndex, 0);
    // Rect gives two corners while QRectF takes a size: [10 20 30 40] becomes 30 - 10 = 20 wide
    // and 40 - 20 = 20 high.
    EXPECT_EQ(note.bounds(), QRectF(10, 20, 20, 20));
    EXPECT_EQ(note.contents(), QStringLiteral("Title"));
    // Only the first pair of blanks splits "Title  Body  more"; the second pair stays in the body.
    EXPECT_EQ(notes[0].text, QStringLiteral("Body  more"));
    EXPECT_EQ(note.iconType(), PDFAnnotationText::Help);
    EXPECT_EQ(note.color(), QColor(Qt::red));
    EXPECT_TRUE(note.isOpen());
    EXPECT_EQ(note.userName(), QStringLiteral("Ann"));
    EXPECT_EQ(note.modificationDate(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));

    const auto &freeText = as<PDFAnnotationFreeText>(notes[1]);
    EXPECT_EQ(notes[1].pageIndex, 1);
    EXPECT_EQ(freeText.bounds(), QRectF(50.5, 60, 199.5, 40));
    // The font, its size and the text colour all come from the one DA string, "/Helv 14 Tf 0 0 1
    // rg", with Helv read as Helvetica.
    EXPECT_EQ(freeText.font().family(), QStringLiteral("Helvetica"));
    EXPECT_EQ(freeText.font().pointSizeF(), 14);
    EXPECT_EQ(freeText.fontColor(), QColor(Qt::blue));
    EXPECT_EQ(freeText.alignment(), PDFTextAlignment::Right);
    // In [0 0 2[3 2]] the third number is the width, and the inner array both makes the line
    // dashed and gives its pattern.
    EXPECT_EQ(freeText.border()->lineWidth(), 2);
    EXPECT_EQ(freeText.border()->style(), PDFBorder::Dashed);
    EXPECT_EQ(freeText.border()->dashPattern(), QList<double>({3, 2}));

    const auto &circle = as<PDFAnnotationCircle>(notes[2]);
    // Here the border comes from a BS dictionary instead, with W as the width and S/B as the
    // beveled style.
    EXPECT_EQ(circle.border()->lineWidth(), 3);
    EXPECT_EQ(circle.border()->style(), PDFBorder::Beveled);
    EXPECT_EQ(circle.interiorColor(), QColor(Qt::green));

    // No border entries: a solid line of 1 point.
    const PDFAnnotation &square = *notes[3].annotation;
    // The lines below dereference the border, so a missing one must end the test here.
    ASSERT_TRUE(square.border());
    EXPECT_EQ(square.border()->lineWidth(), 1);
    EXPECT_EQ(square.border()->style(), PDFBorder::Solid);
    // F 6 is 2 + 4, the Hidden and Print flags of PDF: the square is not displayed, yet still
    // reports that it should print.
    EXPECT_FALSE(square.shouldDisplay());
    EXPECT_TRUE(square.shouldPrint());

    const auto &highlight = as<PDFAnnotationMarkup>(notes[4]);
    EXPECT_EQ(notes[4].pageIndex, 2);
    EXPECT_EQ(highlight.markupType(), PDFAnnotationMarkup::Highlight);
    // The points become relative to the lower-left corner of Rect, (100, 200), and keep their
    // order: (100, 220) turns into (0, 20) and (300, 200) into (200, 0).
    EXPECT_EQ(highlight.quadrilateralPoints(),
              QList<QPointF>({QPointF(0, 20), QPointF(200, 20), QPointF(0, 0), QPointF(200, 0)}));
    EXPECT_EQ(highlight.color(), QColor(Qt::yellow));
    EXPECT_EQ(as<PDFAnnotationMarkup>(notes[5]).markupType(), PDFAnnotationMarkup::Underline);
    EXPECT_EQ(as<PDFAnnotationMarkup>(notes[6]).markupType(), PDFAnnotationMarkup::StrikeOut);

    const auto &line = as<PDFAnnotationLine>(notes[7]);
    // Line ends are relative to the corner of Rect too: L[20 20 100 50] less (10, 10) gives (10,
    // 10) and (90, 40).
    EXPECT_EQ(line.startPoint(), QPointF(10, 10));
    EXPECT_EQ(line.endPoint(), QPointF(90, 40));
    EXPECT_EQ(line.startLineStyle(), PDFAnnotationLine::OpenArrow);
    EXPECT_EQ(line.endLineStyle(), PDFAnnotationLine::Diamond);
    EXPECT_EQ(line.interiorColor(), QColor(Qt::blue));

    const auto &widget = as<PDFAnnotationTextWidget>(notes[8]);
    // The key T means the field's name in a widget, whereas in the text note above it is the
    // user's name.
    EXPECT_EQ(widget.fieldName(), QStringLiteral("name"));
    EXPECT_EQ(widget.stringValue(), QStringLiteral("Jane"));

    EXPECT_TRUE(as<PDFAnnotationPopup>(notes[9]).isOpen());
}

// A note's body is split off at the first two blanks only when text follows
// them; it is shown in the note font the user set, else in the text box font.
TEST(OVFDFParserRead, noteBodyAndItsFont)
{
    // The contents go between the parentheses of a PDF string unescaped, so they must not hold a
    // backslash or an unpaired parenthesis. The count is checked with EXPECT_EQ because ASSERT_EQ
    // cannot be used in a function that returns a value.
    const auto read = [](const QByteArray &contents) {
        const QList<OVFDFNote> notes = OVFDFParser::notesFromFDFData(
            FDFTestFiles::fdfFile({"/Type/Annot/Subtype/Text/Page 0/Rect[0 0 20 20]/Contents(" + contents + ")"}));
        EXPECT_EQ(notes.size(), 1);
        return notes.value(0);
    };
    // Nothing follows the blanks, so there is no split and the contents keep both of them.
    EXPECT_EQ(read("Title  ").annotation->contents(), QStringLiteral("Title  "));
    EXPECT_TRUE(read("Title  ").text.isEmpty());
    EXPECT_EQ(read("One only").annotation->contents(), QStringLiteral("One only"));

    UserDefaults &defaults = UserDefaults::standard();
    // Expects none of the three keys to be set yet, which gives Helvetica at 12 points.
    const OVFDFNote unset = read("T  B");
    EXPECT_EQ(unset.textFont.family(), QStringLiteral("Helvetica"));
    EXPECT_EQ(unset.textFont.pointSizeF(), 12);
    // The value comes first and the key second. The parser looks the defaults up on each call, so
    // the next read already sees the change.
    defaults.setObjectForKey(QStringLiteral("Courier"), QStringLiteral("DefaultTextBoxFontName"));
    defaults.setObjectForKey(9.5, QStringLiteral("DefaultTextBoxFontSize"));
    const OVFDFNote textBox = read("T  B");
    EXPECT_EQ(textBox.textFont.family(), QStringLiteral("Courier"));
    EXPECT_EQ(textBox.textFont.pointSizeF(), 9.5);
    // The text box font is still set to Courier here, which shows that the note font wins over it.
    defaults.setObjectForKey(QStringLiteral("Times"), QStringLiteral("OVAnchoredNoteFontName"));
    EXPECT_EQ(read("T  B").textFont.family(), QStringLiteral("Times"));
    for (const char *key : {"DefaultTextBoxFontName", "DefaultTextBoxFontSize", "OVAnchoredNoteFontName"})
        defaults.removeObjectForKey(QString::fromLatin1(key));
}

TEST(OVFDFParserDamaged, errorsInTheUsersWords)
{
    const QString notFDF = QStringLiteral("The file is not an FDF file.");
    const QString damaged = QStringLiteral("The FDF file is damaged and cannot be read.");
    const QString noAnnotations = QStringLiteral("The FDF file holds no annotations.");
    // The header is checked first: a PDF header is refused even with an FDF dictionary behind it.
    // Past the header, unreadable content is damage, a catalogue without FDF is not an FDF file,
    // and missing Annots means no annotations. In the last case Annots refers to object 1, the
    // catalogue itself, which is no array and so counts as none.
    const struct {
        QByteArray data;
        QString error;
    } cases[] = {
        {"", notFDF},
        {"%FDF", notFDF},
        {"%PDF-1.4\n1 0 obj<</FDF<</Annots[]>>>>endobj\ntrailer<</Root 1 0 R>>\n", notFDF},
        {"%FDF-1.2\nnothing of a file here", damaged},
        {"%FDF-1.2\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n", notFDF},
        {"%FDF-1.2\n1 0 obj<</FDF<</Fields[]>>>>endobj\ntrailer<</Root 1 0 R>>\n", noAnnotations},
        {"%FDF-1.2\n1 0 obj<</FDF<</Annots 1 0 R>>>>endobj\ntrailer<</Root 1 0 R>>\n", noAnnotations},
    };
    for (const auto &[data, error] : cases) {
        try {
            OVFDFParser::notesFromFDFData(data);
            // Reached only when the parser did not throw.
            ADD_FAILURE() << "read " << data.toStdString();
        } catch (const OVFDFError &caught) {
            EXPECT_EQ(caught.message(), error) << data.toStdString();
        }
    }
    // Without a cross-reference table, as many FDF files come, the file is
    // still read.
    const QList<OVFDFNote> notes = OVFDFParser::notesFromFDFData(
        "%FDF-1.2\n1 0 obj<</FDF<</Annots[2 0 R 7 3[4]]>>>>endobj\n"
        "2 0 obj<</Type/Annot/Subtype/Square/Page 0/Rect[0 0 9 9]/C[[[[[[[[[[[[[[1]]]]]]]]]]]]]]>>endobj\n"
        "trailer<</Root 1 0 R>>\n");
    // The numbers and the array beside the reference in Annots are skipped, and the deeply nested
    // colour does not cost the square its place.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].annotation->bounds(), QRectF(0, 0, 9, 9));
}

// Cut short and with bytes changed at random, a file gives its annotations or
// an error, never a crash nor another exception.
TEST(OVFDFParserDamaged, truncatedAndCorruptedFiles)
{
    const QByteArray file = everyKindFile();
    // Holds prefixes of 0, 5, 10 and so on bytes, the empty file included, followed by the
    // randomly changed copies.
    QList<QByteArray> damagedFiles;
    for (qsizetype length = 0; length < file.size(); length += 5)
        damagedFiles.append(file.left(length));
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated. Editing
    // the sample file changes which bytes are hit.
    QRandomGenerator random(20261212);
    for (int variant = 0; variant < 300; ++variant) {
        // Starts from the intact file each time, so damage does not add up. At most four bytes
        // differ, as a position may be drawn twice or get its old value back.
        QByteArray changed = file;
        for (int change = 0; change < 4; ++change)
            changed[random.bounded(int(changed.size()))] = char(random.bounded(256));
        damagedFiles.append(changed);
    }
    for (const QByteArray &damaged : damagedFiles) {
        // Only OVFDFError is caught; another exception leaves the loop and fails the test.
        try {
            const QList<OVFDFNote> notes = OVFDFParser::notesFromFDFData(damaged);
            for (const OVFDFNote &note : notes) {
                EXPECT_TRUE(note.annotation);
                // Damage to a Page entry may drop the annotation but must not let a negative index
                // through.
                EXPECT_GE(note.pageIndex, 0);
            }
        } catch (const OVFDFError &) {
        }
    }
}

} // namespace
