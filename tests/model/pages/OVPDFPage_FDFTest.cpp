/*
 * Checks the FDF text written for page annotations, and what comes back when it is read. The
 * fixture puts a fixed list of annotations on the second page of a document; fdfObjects turns them
 * into numbered objects, and FDFTestFiles frames those as a file. That file goes to OVFDFParser
 * for the round trip and to qpdf for an outside opinion. The tests pick annotations and notes by
 * index, so the order in which the page is filled is part of what they rely on.
 */
#include "model/pages/OVFDFParser.h"
#include "model/pages/OVPDFPage_FDF.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/DecimalLocale.h"
#include "support/ExternalPDFTools.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"

#include "FDFTestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using Kind = PDFAnnotation::Kind;

// The page and the caller share the annotation, so callers go on setting properties after it has
// been added. An invalid colour, the default, leaves the annotation's own colour alone, which is
// why some expected texts have no /C entry.
template <class T>
std::shared_ptr<T> add(PDFPage &page, const QRectF &bounds, const QColor &color = {})
{
    auto annotation = std::make_shared<T>(bounds);
    if (color.isValid())
        annotation->setColor(color);
    page.addAnnotation(annotation);
    return annotation;
}

// One annotation of every kind the FDF reader takes, on the second page.
void annotateEveryKind(PDFPage &page)
{
    // The order below fixes the indices used later: 0 square, 1 note, 2 popup, 3 free text, 4
    // circle, 5 to 7 markups, 8 line, 9 widget. A new kind put in the middle shifts the expected
    // object numbers and the casts in readBackAsWritten.
    auto square = add<PDFAnnotationSquare>(page, QRectF(100.25, 500, 80, 60), Qt::red);
    square->setInteriorColor(Qt::blue);
    // Parentheses and the backslash have a meaning inside a PDF string and must be escaped; the
    // accented letter must come out as the octal \351.
    square->setContents(QStringLiteral("A (square) \\ \u00e9"));
    square->setUserName(QStringLiteral("Ann"));
    square->setModificationDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));

    auto note = add<PDFAnnotationText>(page, QRectF(10, 700, 20, 20), Qt::yellow);
    // The two spaces part a title from a body: read back, "Title" is the annotation's contents and
    // "Body" the note's text.
    note->setContents(QStringLiteral("Title  Body"));
    note->setIsOpen(true);
    // The note is already on the page when its popup is added, so the popup takes the next index
    // and is written as object 3, right after the note's 2.
    note->setPopup(add<PDFAnnotationPopup>(page, QRectF(40, 650, 150, 80)));

    auto freeText = add<PDFAnnotationFreeText>(page, QRectF(50, 400, 200, 40));
    freeText->setContents(QStringLiteral("Free"));
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(14);
    freeText->setFont(font);
    freeText->setFontColor(Qt::blue);
    freeText->setAlignment(PDFTextAlignment::Center);

    add<PDFAnnotationCircle>(page, QRectF(200, 500, 80, 60))->setInteriorColor(Qt::green);

    auto highlight = add<PDFAnnotationMarkup>(page, QRectF(100, 200, 200, 20), Qt::yellow);
    // The points are relative to the annotation's bounds: (0, 20) in a rectangle at (100, 200) is
    // written as 100 220. They run upper left, upper right, lower left, lower right.
    highlight->setQuadrilateralPoints({QPointF(0, 20), QPointF(200, 20), QPointF(0, 0), QPointF(200, 0)});
    // No points are set on these two; the expected text then shows the four corners of their
    // bounds in the same order.
    add<PDFAnnotationMarkup>(page, QRectF(100, 180, 200, 10))->setMarkupType(PDFAnnotationMarkup::Underline);
    add<PDFAnnotationMarkup>(page, QRectF(100, 160, 200, 10))->setMarkupType(PDFAnnotationMarkup::StrikeOut);

    auto line = add<PDFAnnotationLine>(page, QRectF(300, 100, 100, 50));
    // Relative to the bounds as well: (100, 50) from (300, 100) ends at 400 150. The start is not
    // set and is written as the lower left corner.
    line->setEndPoint(QPointF(100, 50));
    line->setStartLineStyle(PDFAnnotationLine::OpenArrow);
    line->setEndLineStyle(PDFAnnotationLine::Diamond);
    line->setInteriorColor(Qt::red);

    auto widget = add<PDFAnnotationTextWidget>(page, QRectF(100, 50, 120, 24));
    widget->setFieldName(QStringLiteral("name"));
    widget->setStringValue(QStringLiteral("Jane"));
}

// The FDF objects of every annotation of the page, numbered from 1.
QList<QByteArray> fdfObjects(const PDFPage &page)
{
    QList<QByteArray> objects;
    for (int index = 0; index < page.annotations().size(); ++index) {
        // The next number follows from the objects written so far, not from the index, so an
        // annotation that yields no text leaves no gap in the numbering.
        const auto text = FDFStringForAnnotationAtIndexForObjectRefNumber(page, index, int(objects.size()) + 1);
        if (text)
            objects.append(*text);
    }
    return objects;
}

class OVPDFPageFDFText : public testing::Test
{
protected:
    void SetUp() override
    {
        document = openedDocument(PDFFixtures::textPDF(2));
        ASSERT_TRUE(document);
        // The second page rather than the first, so that the page index in the text is 1 and
        // cannot be mistaken for a default of 0.
        page = document->pageAtIndex(1);
        annotateEveryKind(*page);
    }

    // Held for the whole test, because a page that belongs to no document gives no FDF text.
    std::unique_ptr<PDFDocument> document;
    std::shared_ptr<PDFPage> page;
};

// The entries in their fixed order, texts escaped, numbers with a "." in a
// locale that writes ",".
TEST_F(OVPDFPageFDFText, everyKindInItsOrder)
{
    const DecimalLocale comma(DecimalLocale::Comma);
    // /Rect holds two corners, so x 100.25 and width 80 give 180.25, which is also the number that
    // would show a decimal comma. Entries that were not set, such as the author of the other
    // annotations, are left out altogether.
    const QList<QByteArray> expected = {
        R"(/Type/Annot/Subtype/Square/Page 1/Rect[100.25 500 180.25 560]/Contents(A \(square\) \\ \351))"
        R"(/M(D:20240506070809Z)/F 4/C[1 0 0]/T(Ann)/IC[0 0 1])",
        "/Type/Annot/Subtype/Text/Page 1/Rect[10 700 30 720]/Contents(Title  Body)/F 4/C[1 1 0]/Popup 3 0 R"
        "/Open true",
        "/Type/Annot/Subtype/Popup/Page 1/Rect[40 650 190 730]/F 4/Open false",
        "/Type/Annot/Subtype/FreeText/Page 1/Rect[50 400 250 440]/Contents(Free)/F 4/DA(/Helv 14 Tf 0 0 1 rg)/Q 1",
        "/Type/Annot/Subtype/Circle/Page 1/Rect[200 500 280 560]/F 4/IC[0 1 0]",
        "/Type/Annot/Subtype/Highlight/Page 1/Rect[100 200 300 220]/F 4/C[1 1 0]"
        "/QuadPoints[100 220 300 220 100 200 300 200]",
        "/Type/Annot/Subtype/Underline/Page 1/Rect[100 180 300 190]/F 4/QuadPoints[100 190 300 190 100 180 300 180]",
        "/Type/Annot/Subtype/StrikeOut/Page 1/Rect[100 160 300 170]/F 4/QuadPoints[100 170 300 170 100 160 300 160]",
        "/Type/Annot/Subtype/Line/Page 1/Rect[300 100 400 150]/F 4/LE[/OpenArrow /Diamond]/L[300 100 400 150]"
        "/IC[1 0 0]",
        "/Type/Annot/Subtype/Widget/Page 1/Rect[100 50 220 74]/F 4/T(name)/DA(/Helv 12 Tf 0 0 0 rg)/Q 0",
    };
    const QList<QByteArray> objects = fdfObjects(*page);
    // Stops here on a different count, since the loop indexes both lists.
    ASSERT_EQ(objects.size(), expected.size());
    for (qsizetype index = 0; index < objects.size(); ++index)
        EXPECT_EQ(objects[index].toStdString(), expected[index].toStdString());
}

// Written, framed and read again, each annotation comes back as it was. An
// FDF object carries no field type: a widget does not come back.
TEST_F(OVPDFPageFDFText, readBackAsWritten)
{
    // Declared outside the block so that only the writing happens under the comma locale; the
    // locale object is gone before the file is parsed.
    QByteArray file;
    {
        const DecimalLocale comma(DecimalLocale::Comma);
        file = FDFTestFiles::fdfFile(fdfObjects(*page));
    }
    const QList<OVFDFNote> notes = OVFDFParser::notesFromFDFData(file);
    const QList<std::shared_ptr<PDFAnnotation>> written = page->annotations();
    // One less than written, because the widget does not come back. It must stay last on the page
    // for notes and annotations to share their indices.
    ASSERT_EQ(notes.size(), written.size() - 1);
    EXPECT_EQ(written.last()->kind(), Kind::TextWidget);
    for (qsizetype index = 0; index < notes.size(); ++index) {
        const PDFAnnotation &read = *notes[index].annotation;
        const PDFAnnotation &original = *written[index];
        EXPECT_EQ(notes[index].pageIndex, 1);
        EXPECT_EQ(read.kind(), original.kind()) << index;
        EXPECT_EQ(read.type(), original.type()) << index;
        EXPECT_EQ(read.bounds(), original.bounds()) << index;
        EXPECT_EQ(read.color(), original.color()) << index;
        EXPECT_EQ(read.userName(), original.userName()) << index;
        EXPECT_EQ(read.modificationDate(), original.modificationDate()) << index;
        // A text note is split into title and body on reading, so its contents differ from the
        // original and are checked separately below.
        if (read.kind() != Kind::Text) {
            EXPECT_EQ(read.contents(), original.contents()) << index;
        }
    }
    EXPECT_EQ(notes[1].annotation->contents(), QStringLiteral("Title"));
    EXPECT_EQ(notes[1].text, QStringLiteral("Body"));
    // The casts follow the fixture's order; the loop above has compared the kind at each of these
    // indices.
    EXPECT_EQ(static_cast<const PDFAnnotationSquare &>(*notes[0].annotation).interiorColor(), QColor(Qt::blue));
    const auto &freeText = static_cast<const PDFAnnotationFreeText &>(*notes[3].annotation);
    EXPECT_EQ(freeText.font().pointSizeF(), 14);
    EXPECT_EQ(freeText.fontColor(), QColor(Qt::blue));
    EXPECT_EQ(freeText.alignment(), PDFTextAlignment::Center);
    const auto &highlight = static_cast<const PDFAnnotationMarkup &>(*notes[5].annotation);
    EXPECT_EQ(highlight.quadrilateralPoints(),
              static_cast<const PDFAnnotationMarkup &>(*written[5]).quadrilateralPoints());
    const auto &line = static_cast<const PDFAnnotationLine &>(*notes[8].annotation);
    EXPECT_EQ(line.endPoint(), QPointF(100, 50));
    EXPECT_EQ(line.startLineStyle(), PDFAnnotationLine::OpenArrow);
    EXPECT_EQ(line.endLineStyle(), PDFAnnotationLine::Diamond);
}

// Texts of any characters keep their exact value through the file, also as
// qpdf reads it.
TEST_F(OVPDFPageFDFText, textsKeepTheirCharacters)
{
    // Unbalanced parentheses and a trailing run of them, line breaks with a tab, characters beyond
    // Latin-1, and a lone closing parenthesis that would end an unescaped string.
    const QStringList texts = {QStringLiteral("a(b)c\\ ((("), QStringLiteral("line\r\nnext\ttab"),
                               QStringLiteral("\u65e5\u672c \u00e9"), QStringLiteral(")")};
    // One square is given each text in turn and written under the next object number, so a single
    // annotation yields four objects.
    auto square = page->annotations().first();
    QList<QByteArray> objects;
    for (const QString &text : texts) {
        square->setContents(text);
        objects.append(*FDFStringForAnnotationAtIndexForObjectRefNumber(*page, 0, int(objects.size()) + 1));
    }
    const QByteArray file = FDFTestFiles::fdfFile(objects);
    // Plain ASCII throughout, even for the Japanese text. The cast is needed because char may be
    // signed, and a byte from 0x80 up would then compare as negative.
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) { return uchar(c) < 0x80; }));
    const QList<OVFDFNote> notes = OVFDFParser::notesFromFDFData(file);
    ASSERT_EQ(notes.size(), texts.size());
    for (qsizetype index = 0; index < texts.size(); ++index)
        EXPECT_EQ(notes[index].annotation->contents(), texts[index]);

    QByteArray asPDF = file;
    // Four bytes replace four, so the byte offsets in the rest of the file stay right.
    asPDF.replace(0, 4, "%PDF");
    const auto shown = ExternalPDFTools::run(
        QStringLiteral("qpdf"), {QStringLiteral("--no-warn"), QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"),
                                 QStringLiteral("%in")},
        asPDF);
    // In qpdf's JSON the second element of "qpdf" maps names such as "obj:1 0 R" to the objects; a
    // text string's value there starts with "u:".
    const QJsonObject objectsShown =
        QJsonDocument::fromJson(shown.output.toUtf8())["qpdf"][1].toObject();
    for (qsizetype index = 0; index < texts.size(); ++index) {
        const QJsonValue contents =
            objectsShown[QStringLiteral("obj:%1 0 R").arg(index + 1)]["value"]["/Contents"];
        EXPECT_EQ(contents.toString(), QStringLiteral("u:") + texts[index]) << index;
    }
}

// From outside: qpdf reads the framed file, once its header says PDF, with
// no complaint but that an FDF file has no pages.
TEST_F(OVPDFPageFDFText, qpdfReadsTheFramedFile)
{
    QByteArray file = FDFTestFiles::fdfFile(fdfObjects(*page));
    file.replace(0, 4, "%PDF");
    const ExternalPDFTools::Result checked = ExternalPDFTools::qpdfCheck(file);
    // qpdf exits with 0 for no complaint and 3 for warnings without errors; the lines below then
    // decide which warnings are acceptable.
    EXPECT_TRUE(checked.exitCode == 0 || checked.exitCode == 3) << checked.output.toStdString();
    for (const QString &line : checked.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WARNING")) || line.contains(QLatin1String("error"), Qt::CaseInsensitive)) {
            EXPECT_TRUE(line.contains(QLatin1String("/Pages"))) << line.toStdString();
        }
    }
}

// The popup's number counts only the annotations written between it and its
// parent; nothing is written past the list, for an annotation without a
// subtype, or for a page in no document.
TEST(OVPDFPageFDFPopup, numbersAndAbsentObjects)
{
    const auto document = openedDocument(PDFFixtures::textPDF(1));
    ASSERT_TRUE(document);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    // The popup comes before its parent here, the reverse of the fixture, so its number has to be
    // counted backwards.
    auto popup = add<PDFAnnotationPopup>(*page, QRectF(0, 0, 50, 50));
    add<PDFAnnotation>(*page, QRectF(0, 0, 5, 5));
    auto note = add<PDFAnnotationText>(*page, QRectF(60, 60, 20, 20));
    note->setPopup(popup);

    // The note at index 2 is object 10. The plain annotation at index 1 is not written and takes
    // no number, so the popup at index 0 is 9, not 8.
    EXPECT_TRUE(FDFStringForAnnotationAtIndexForObjectRefNumber(*page, 2, 10)->contains("/Popup 9 0 R"));
    EXPECT_FALSE(FDFStringForAnnotationAtIndexForObjectRefNumber(*page, 1, 10));
    // The page has three annotations, so 3 is the first index past the end; -1 below tests the
    // other side.
    EXPECT_FALSE(FDFStringForAnnotationAtIndexForObjectRefNumber(*page, 3, 10));
    EXPECT_FALSE(FDFStringForAnnotationAtIndexForObjectRefNumber(*page, -1, 10));
    // The copy has the page's content but no document, so even the popup, which has a subtype,
    // gives nothing.
    EXPECT_FALSE(FDFStringForAnnotationAtIndexForObjectRefNumber(*page->copy(), 0, 10));
}

} // namespace
