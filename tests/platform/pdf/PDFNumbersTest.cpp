/*
 * Checks that numbers pass through PDF objects, content streams and annotations intact while the C
 * library uses a decimal comma. The first tests call the conversion functions directly, in both
 * directions. The later ones build a page or annotations, write the file to bytes while a comma
 * locale is in force, then let it go and read the bytes back with qpdf. That order matters,
 * because qpdf's own reading of reals depends on the locale too. The last test keeps the comma
 * locale on throughout and judges the result by a pixel.
 */
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationInk.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/private/PDFComposer.h"
#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFComposerPainterLayer.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/private/PDFObjects.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "support/DecimalLocale.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <limits>

namespace {

// The returned array holds its own copy of the bytes, so it outlives the writer and its buffer.
QByteArray written(QPDF &pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// What a content stream says, as qpdf's tokenizer reads it. A number written
// with an exponent or a decimal comma is no number there but a word, which
// comes out as an operator no reader knows.
class ContentWords : public QPDFObjectHandle::ParserCallbacks
{
public:
    // qpdf calls this for each object it parses from a stream. Operands are passed over; one
    // instance can take several streams in turn, as the list just grows.
    void handleObject(QPDFObjectHandle object) override
    {
        if (object.isOperator())
            operators << QString::fromStdString(object.getOperatorValue());
    }
    // Pure virtual in the base class, so it has to be defined even though the end of a stream
    // needs no action.
    void handleEOF() override {}

    QStringList operators;
};

// The operators of every content stream of the file (pages and forms) that
// are numbers gone wrong.
QStringList malformedNumbers(const QByteArray &bytes)
{
    // qpdf reads from the caller's memory without copying it, so bytes must stay alive as long as
    // pdf does.
    QPDF pdf;
    pdf.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    ContentWords words;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages())
        page.parseContents(&words);
    // Appearance streams hang from annotations and not from the page's contents, so going through
    // all objects is what reaches them.
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (object.isFormXObject())
            object.parseAsContents(&words);
    }
    // A proper number arrives as an operand, never as an operator, so a word that starts like a
    // number is a broken one: "2e-05" is caught by its first digit, "595,5" by that and by the
    // comma.
    static const QRegularExpression number(QStringLiteral("^[-+.0-9]|,"));
    return words.operators.filter(number);
}

QByteArray contentOf(QPDFObjectHandle page)
{
    // The page's contents may be one stream or an array of them; piping joins them. The buffer
    // must be finished before it can be fetched, and the caller owns what getBuffer returns, hence
    // the unique_ptr.
    Pl_Buffer buffer("content");
    QPDFPageObjectHelper(page).pipeContents(&buffer);
    buffer.finish();
    const std::unique_ptr<Buffer> data(buffer.getBuffer());
    return QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
}

// Takes integers and reals alike. Call it only once the comma locale is gone, since qpdf turns the
// text of a real into a double by the current locale.
std::vector<double> numbersOf(QPDFObjectHandle array)
{
    std::vector<double> values;
    for (QPDFObjectHandle item : array.getArrayAsVector())
        values.push_back(item.getNumericValue());
    return values;
}

} // namespace

TEST(PDFNumbersText, ShortestDecimalWithAFullStopAndNoExponent)
{
    // Must exist before the first conversion; it covers the rest of the test.
    const DecimalLocale comma(DecimalLocale::Comma);
    // The general printf form would give 2e-05 for the first value and 1.23457e+08 for
    // 123456789.125. One third needs sixteen digits to read back as the same double. Somewhere
    // between 0.00002 and 1e-12 a value becomes too small to write and turns into a plain 0, and
    // negative zero loses its sign.
    const std::pair<double, const char *> cases[] = {
        {0.00002, "0.00002"},
        {595.5, "595.5"},
        {-0.25, "-0.25"},
        {72, "72"},
        {1e7, "10000000"},
        {123456789.125, "123456789.125"},
        {1.0 / 3.0, "0.3333333333333333"},
        // Nothing a reader would take for a number otherwise.
        {1e-12, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(PDFObjects::numberText(value), QByteArray(text)) << value;
    }
    EXPECT_EQ(PDFObjects::number(595.5).unparse(), "595.5");
}

TEST(PDFNumbersRead, NumbersAsWrittenInTheFileWhateverTheLocale)
{
    const DecimalLocale comma(DecimalLocale::Comma);
    // Covers the forms PDF allows beyond the usual ones: no digit before the point, none after it,
    // and a leading plus. The comparison is exact, so 0.1 must give the very double the compiler
    // makes of it. Negative zero equals 0 here, so its sign is not tested.
    const std::pair<const char *, double> cases[] = {
        {"612", 612}, {"-3", -3}, {"595.5", 595.5}, {"-.25", -0.25}, {"+2.75", 2.75},
        {"5.", 5}, {"0.1", 0.1}, {"123456789.125", 123456789.125}, {"-0.0", 0},
    };
    for (const auto &[text, value] : cases) {
        EXPECT_EQ(PDFObjects::numericValue(QPDFObjectHandle::parse(text)), value) << text;
    }
    // The corners come upper right first. The result must still start at the smaller x and y,
    // (0.5, -4.75), and be 10 wide and 25 high.
    const auto rect = PDFObjects::rectangle(QPDFObjectHandle::parse("[10.5 20.25 .5 -4.75]"));
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, QRectF(QPointF(0.5, -4.75), QPointF(10.5, 20.25)));
}

TEST(PDFNumbersRead, EntryIsNullWhereTheKeyOrTheDictionaryIsMissing)
{
    // A key whose value is null counts as absent, as PDF defines it, so /N and /Missing must look
    // the same to the caller.
    QPDFObjectHandle dictionary = QPDFObjectHandle::parse("<< /W 2 /S /D /N null >>");
    EXPECT_EQ(PDFObjects::entry(dictionary, "/W").getIntValue(), 2);
    EXPECT_TRUE(PDFObjects::entry(dictionary, "/S").isNameAndEquals("/D"));
    for (const char *key : {"/N", "/Missing"}) {
        EXPECT_TRUE(PDFObjects::entry(dictionary, key).isNull()) << key;
    }
    // Something that is no dictionary at all also yields null, so callers can chain lookups
    // without testing the type first.
    EXPECT_TRUE(PDFObjects::entry(QPDFObjectHandle::parse("[1 2]"), "/W").isNull());
    EXPECT_TRUE(PDFObjects::entry(QPDFObjectHandle::newNull(), "/W").isNull());
}

// Made where the C library writes "," (as an application that never reset
// LC_NUMERIC would), checked where qpdf can read reals again.
TEST(PDFNumbersWritten, ComposedPageKeepsTinyAndLargeCoordinatesUnderACommaLocale)
{
    QByteArray bytes;
    {
        // The inner block ends this locale before any checking starts. Both composing and writing
        // lie inside it, because either could format a number.
        const DecimalLocale comma(DecimalLocale::Comma);
        const auto source = PDFSource::fromData(PDFFixtures::textPDF(1));
        QPDF pdf;
        pdf.emptyPDF();
        PDFComposer composer(pdf);
        const auto fill = [](QPainter *painter) { painter->fillRect(QRectF(10.5, 10.25, 50.75, 20.5), Qt::blue); };
        // The values are chosen so that a six-digit general format would fail on them: 0.00002
        // would become 2e-05 and 1234567.5 would become 1.23457e+06. The item's rectangle turns up
        // as the "re" operands, its transform as the first "cm", and the layer's origin as the
        // second.
        const PDFComposer::Items items = {
            std::make_shared<PDFComposerPageItem>(source, 0, QTransform(0.5, 0, 0, 0.5, 0.00002, 1234567.5),
                                                  QRectF(0.00002, 0, 612.5, 2000000.25)),
            std::make_shared<PDFComposerPainterLayer>(QRectF(0.00002, 842.25, 100.5, 50), fill)};
        pdf.addPage(composer.makePage(QRectF(0, 0, 595.5, 842.25), items), false);
        bytes = written(pdf);
    }

    QPDF pdf;
    pdf.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    const QByteArray content = contentOf(page);
    for (const char *expected : {"0.00002 0 612.5 2000000.25 re", "0.5 0 0 0.5 0.00002 1234567.5 cm",
                                 "1 0 0 1 0.00002 842.25 cm"}) {
        EXPECT_TRUE(content.contains(expected)) << expected << " not in\n" << content.toStdString();
    }
    // Looks into the forms as well, which the search through the page's own content above does not
    // reach. Comparing with an empty list makes a failure print the offending words.
    EXPECT_EQ(malformedNumbers(bytes), QStringList());
    EXPECT_EQ(numbersOf(page.getKey("/MediaBox")), (std::vector<double>{0, 0, 595.5, 842.25}));
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0);
}

TEST(PDFNumbersWritten, AnnotationsAndTheirAppearancesUnderACommaLocale)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    ASSERT_TRUE(document);
    const auto page = document->pageAtIndex(0);

    // Stored by its corners, this becomes 100.25 + 150.75 = 251 and 600.5 + 40 = 640.5 in /Rect.
    auto freeText = std::make_shared<PDFAnnotationFreeText>(QRectF(100.25, 600.5, 150.75, 40));
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(10.5);
    freeText->setFont(font);
    // Blue is 51 / 255 = 0.2, a fraction that must appear in the /DA string with a full stop.
    freeText->setFontColor(QColor(255, 0, 51));
    freeText->setContents(QStringLiteral("Numbers"));
    auto border = std::make_shared<PDFBorder>();
    border->setLineWidth(0.5);
    border->setStyle(PDFBorder::Dashed);
    border->setDashPattern({3, 1.5});
    freeText->setBorder(border);
    page->addAnnotation(freeText);

    auto ink = std::make_shared<PDFAnnotationInk>(QRectF(50, 50, 100, 100));
    // The path is relative to the annotation's lower-left corner, while /InkList uses page
    // coordinates: x 0.00002 in a rectangle that starts at 50 is stored as 50.00002.
    QPainterPath stroke(QPointF(0.00002, 0));
    stroke.lineTo(99.5, 50.25);
    ink->addBezierPath(stroke);
    ink->setColor(Qt::red);
    page->addAnnotation(ink);

    QByteArray bytes;
    {
        // Only the writing happens under the comma; the numbers set above are still doubles at
        // this point.
        const DecimalLocale comma(DecimalLocale::Comma);
        bytes = document->dataRepresentation();
    }
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0) << ExternalPDFTools::qpdfCheck(bytes).output.toStdString();
    EXPECT_EQ(malformedNumbers(bytes), QStringList());

    QPDF pdf;
    pdf.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle writtenPage = pdf.getAllPages().at(0);
    QPDFObjectHandle annots = writtenPage.getKey("/Annots");
    ASSERT_EQ(annots.getArrayNItems(), 2);
    QPDFObjectHandle text = annots.getArrayItem(0);
    EXPECT_EQ(numbersOf(text.getKey("/Rect")), (std::vector<double>{100.25, 600.5, 251, 640.5}));
    const QString da = QString::fromStdString(text.getKey("/DA").getStringValue());
    // The font's resource name is left open; size and colour must match to the character.
    static const QRegularExpression wellFormed(QStringLiteral(R"(^/\S+ 10\.5 Tf 1 0 0\.2 rg$)"));
    EXPECT_TRUE(wellFormed.match(da).hasMatch()) << da.toStdString();
    EXPECT_EQ(text.getKey("/BS").getKey("/W").getNumericValue(), 0.5);
    EXPECT_EQ(numbersOf(text.getKey("/BS").getKey("/D")), (std::vector<double>{3, 1.5}));
    const std::vector<double> stroked = numbersOf(annots.getArrayItem(1).getKey("/InkList").getArrayItem(0));
    // Two points with two coordinates each. The size is asserted first because the next line
    // indexes into the vector.
    ASSERT_EQ(stroked.size(), 4u);
    EXPECT_NEAR(stroked[0], 50.00002, 1e-9);
}

namespace {

// A square whose appearance, green, came with the file, over a rectangle in
// fractions of a point.
QByteArray squareWithFractionalRectangle()
{
    // An entry's place in the list is its object number, so the references depend on the order.
    // Fitting the 100 × 100 form to the rectangle takes scales of 1.005 and 1.0025, so fractions
    // are needed to draw it.
    return PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] /Contents 6 0 R >>",
         "<< /Type /Annot /Subtype /Square /Rect [100 100 200.5 200.25] /C [1 0 0] /AP << /N 5 0 R >> >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 30 >>\nstream\n0 1 0 rg 0 0 100 100 re f\n"
         "endstream",
         PDFFixtures::stream("")});
}

} // namespace

TEST(PDFNumbersWritten, KeptAppearanceIsDrawnUnderACommaLocale)
{
    const DecimalLocale comma(DecimalLocale::Comma);
    auto document = PDFDocument::makeWithData(squareWithFractionalRectangle());
    ASSERT_TRUE(document);
    // At 72 dpi a pixel is a point, and (150, 150) is well inside the square whichever way up the
    // image is.
    const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Media, 72);
    const QColor shown = image.pixelColor(150, 150);
    // Red must be low as well as green high: bare white paper has both at 255, and an appearance
    // redrawn from /C would bring in red.
    EXPECT_LT(shown.red(), 40) << shown.name().toStdString();
    EXPECT_GT(shown.green(), 200) << shown.name().toStdString();
}
