/*
 * Draws pages through the kit and holds the pictures against pdftoppm's rendering or against
 * colours worked out by hand. popplerRendering() supplies the reference, compareRenderings()
 * reduces two images to a few measures and matches() turns these into a verdict, so a test chooses
 * only its limits. Small documents are built in memory, where an object's number is its place in
 * the list; the corpus suite at the end sends whole files down the same path. Colour probes count
 * points from the page's lower left corner, while QImage rows count from the top.
 */
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/CorpusManifest.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QPainter>
#include <QtConcurrent>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <iostream>
#include <optional>
#include <utility>

namespace {

// How closely the kit's drawing of a page matches another reader's.
struct RenderComparison {
    // With a missing image or differing sizes the numbers below keep their zeros; with a blank
    // reference they are filled in except for inkRatio. Look at this field before reading any of
    // them.
    QString problem; // why the two cannot be compared; empty if they can
    double meanDifference = 0; // per channel, 0 to 255
    int darkPatches = 0; // cells dark in the drawing where the reference is light
    int differingPatches = 0; // cells that differ much on average (something missing or added)
    double inkRatio = 0; // the drawing's dark pixels against the reference's
};

constexpr int kPatchCell = 8;
// Measured on the same scale of 0 to 255 per channel as meanDifference, but within one cell, so
// that a small missing item is not lost in the average of a large page.
constexpr double kPatchDifference = 64;

bool isInk(QRgb pixel)
{
    // Pale grounds stay below the mark: pure yellow has a grey value of 215 and the field's 204
    // grey is 204, so neither is ink. Pure red, at 87, and pure green, at 127, both are.
    return qGray(pixel) < 200;
}

RenderComparison compareRenderings(const QImage &drawnImage, const QImage &referenceImage)
{
    RenderComparison result;
    if (drawnImage.isNull() || referenceImage.isNull()) {
        result.problem = QStringLiteral("missing rendering");
        return result;
    }
    // One pixel either way is let through, because two renderers may round a fractional page size
    // differently. The comparison then covers only the area both images have.
    if (std::abs(drawnImage.width() - referenceImage.width()) > 1
        || std::abs(drawnImage.height() - referenceImage.height()) > 1) {
        result.problem = QStringLiteral("sizes differ: %1x%2 against %3x%4")
                             .arg(drawnImage.width())
                             .arg(drawnImage.height())
                             .arg(referenceImage.width())
                             .arg(referenceImage.height());
        return result;
    }
    // On white, as a viewer shows them.
    QImage drawn(drawnImage.size(), QImage::Format_RGB32), reference(referenceImage.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    reference.fill(Qt::white);
    // Each temporary painter ends with its statement, so the painting is finished before the scan
    // lines are read. The RGB32 format is also what lets those lines be read as QRgb below.
    QPainter(&drawn).drawImage(0, 0, drawnImage);
    QPainter(&reference).drawImage(0, 0, referenceImage);
    const int width = std::min(drawn.width(), reference.width());
    const int height = std::min(drawn.height(), reference.height());
    double sum = 0;
    qint64 drawnInk = 0, referenceInk = 0;
    // The extra column and row take the pixels left over when a side is no multiple of 8. At 300
    // pixels there are 38 columns, and x = 299 falls in column 37; at 304 the last of 39 stays
    // empty.
    std::vector<int> darkWhereLight(size_t((width / kPatchCell + 1) * (height / kPatchCell + 1)));
    std::vector<double> cellDifference(darkWhereLight.size());
    const int cellsPerRow = width / kPatchCell + 1;
    for (int y = 0; y < height; ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int difference = std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x]))
                + std::abs(qBlue(a[x]) - qBlue(b[x]));
            sum += difference;
            // Cells are stored row by row. With 38 columns, the pixel at x 230 and y 20 lies in
            // row 2, column 28, which is index 2 * 38 + 28 = 104.
            cellDifference[size_t(y / kPatchCell * cellsPerRow + x / kPatchCell)] += difference;
            drawnInk += isInk(a[x]);
            referenceInk += isInk(b[x]);
            // The gap between 96 and 192 leaves out the half tones of smoothed edges, which differ
            // between renderers without anything being wrong.
            if (qGray(a[x]) < 96 && qGray(b[x]) >= 192)
                ++darkWhereLight[size_t(y / kPatchCell * cellsPerRow + x / kPatchCell)];
        }
    }
    result.meanDifference = sum / (3.0 * width * height);
    // A cell counts from 60 percent on: 39 of its 64 pixels. A strip four pixels wide at the
    // image's edge has at most 32 in a cell, so it can never count as a dark patch.
    for (int count : darkWhereLight)
        result.darkPatches += count * 10 >= kPatchCell * kPatchCell * 6;
    // Edge cells are divided by a full cell's 64 pixels too, which weakens them: a strip four
    // pixels wide, black against white, averages 127.5 and still counts, but a corner of four by
    // four reaches only 63.75 and does not.
    for (double difference : cellDifference)
        result.differingPatches += difference / (3.0 * kPatchCell * kPatchCell) > kPatchDifference;
    // Without ink in the reference the ratio below would divide by zero, and two empty pages would
    // pass as equal although nothing had been compared.
    if (referenceInk == 0) {
        result.problem = QStringLiteral("the reference is blank");
        return result;
    }
    result.inkRatio = double(drawnInk) / double(referenceInk);
    return result;
}

// The drawing agrees with the reference: comparable, close on average, no
// dark patch where the reference is light, no patch that differs much, not
// much less ink nor much more.
testing::AssertionResult matches(const RenderComparison &comparison, double maxMeanDifference, double minInkRatio = 0.6)
{
    // The problem goes first, because the zeros that come with it would otherwise be reported as
    // an ink ratio that is too low, hiding the real cause.
    if (!comparison.problem.isEmpty())
        return testing::AssertionFailure() << comparison.problem.toStdString();
    if (comparison.meanDifference > maxMeanDifference || comparison.darkPatches > 0 || comparison.differingPatches > 0
        || comparison.inkRatio < minInkRatio || comparison.inkRatio > 1.6)
        return testing::AssertionFailure()
            << "mean difference " << comparison.meanDifference << ", dark patches " << comparison.darkPatches
            << ", differing patches " << comparison.differingPatches << ", ink ratio " << comparison.inkRatio;
    return testing::AssertionSuccess();
}

// pdftoppm's rendering of the crop box of page index (from 0).
QImage popplerRendering(const QByteArray &pdf, int index, double dotsPerInch, const QString &password = {})
{
    // pdftoppm counts pages from 1, so index 0 becomes -f 1 -l 1. With -singlefile the output name
    // gets no page number. Four decimals keep the uneven resolutions that thumbnails ask for.
    QStringList arguments = {QStringLiteral("-png"),
                             QStringLiteral("-singlefile"),
                             QStringLiteral("-cropbox"),
                             QStringLiteral("-r"),
                             QString::number(dotsPerInch, 'f', 4),
                             QStringLiteral("-f"),
                             QString::number(index + 1),
                             QStringLiteral("-l"),
                             QString::number(index + 1)};
    if (!password.isEmpty())
        arguments << QStringLiteral("-upw") << password;
    arguments << QStringLiteral("%in") << QStringLiteral("%dir/out");
    // pdftoppm reads its resolution in the locale's number format.
    const QByteArray locale = qgetenv("LC_ALL");
    // The variable belongs to the whole process and is inherited by the tool, so it is set just
    // around the run and put back before the exit code is looked at; a failed run restores it too.
    qputenv("LC_ALL", "C");
    const ExternalPDFTools::Result result = ExternalPDFTools::run(QStringLiteral("pdftoppm"), arguments, pdf);
    qputenv("LC_ALL", locale);
    if (result.exitCode != 0)
        return {};
    // The tool's picture arrives as base64 text. A failed run or undecodable data gives a null
    // image, which compareRenderings() reports as a missing rendering.
    return QImage::fromData(QByteArray::fromBase64(result.output.toLatin1()), "PNG");
}

// Builds a form XObject to stand as an object of its own in a rawPDF() list. /Length counts the
// content alone, without the line break before endstream, so it follows any change to the content.
QByteArray form(const QByteArray &box, const QByteArray &resources, const QByteArray &content)
{
    return "<< /Type /XObject /Subtype /Form /BBox [" + box + "] /Resources << " + resources + " >> /Length "
        + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// A page of black bars and words under annotations whose appearances leave
// most of their boxes empty: a square's small green middle, a circle painted
// at half opacity, a highlight that multiplies, free text without a ground,
// a filled text field; and kinds that come without an appearance: a
// polygon, a note, a framed link.
QByteArray annotatedPage()
{
    // The bars lie partly under the square and the circle. The circle's paint covers x 160 to 240
    // and the second bar ends at x 200, so the same half-opaque red can be probed over black at
    // 175 and over white at 225.
    const QByteArray content = "0 0 0 rg 20 20 50 100 re f 150 20 50 100 re f "
                               "BT /Helv 24 Tf 30 160 Td (Highlighted words) Tj ET";
    // References are fixed numbers, so an object inserted in the middle shifts all that follow.
    // The field's appearance therefore stands last, as object 18, though the field itself is
    // object 13. The page lists eight annotations, a count that a test below relies on.
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [13 0 R] >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Resources << "
        "/Font << /Helv 5 0 R >> >> "
        "/Contents 4 0 R /Annots [6 0 R 8 0 R 10 0 R 12 0 R 13 0 R 15 0 R 16 0 R "
        "17 0 R] >>",
        PDFFixtures::stream(content),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 20 120 120] /C [1 0 0] /AP "
        "<< /N 7 0 R >> >>",
        form("0 0 100 100", "", "0 1 0 rg 30 30 40 40 re f"),
        "<< /Type /Annot /Subtype /Circle /Rect [150 20 250 120] /C [1 0 0] /AP "
        "<< /N 9 0 R >> >>",
        form("0 0 100 100", "/ExtGState << /Half << /ca 0.5 >> >>", "/Half gs 1 0 0 rg 10 20 80 60 re f"),
        "<< /Type /Annot /Subtype /Highlight /Rect [25 150 280 190] /C [1 1 0] "
        "/QuadPoints [25 190 280 190 25 150 280 150] /AP << /N 11 0 R >> >>",
        form("0 0 255 40", "/ExtGState << /Mul << /BM /Multiply >> >>", "/Mul gs 1 1 0 rg 0 5 255 30 re f"),
        "<< /Type /Annot /Subtype /FreeText /Rect [20 230 140 260] /DA (0 0 1 rg "
        "/Helv 14 Tf) /Contents (Free) "
        "/AP << /N 14 0 R >> >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Value) /Rect "
        "[160 230 280 260] "
        "/AP << /N 18 0 R >> >>",
        form("0 0 120 30", "/Font << /Helv 5 0 R >>", "BT 0 0 1 rg /Helv 14 Tf 5 10 Td (Free) Tj ET"),
        "<< /Type /Annot /Subtype /Polygon /Rect [210 130 290 150] /Vertices "
        "[215 132 285 135 250 148] "
        "/C [0 0 1] /IC [0 1 1] >>",
        "<< /Type /Annot /Subtype /Text /Rect [260 270 280 290] /C [1 1 0] "
        "/Contents (A note) >>",
        "<< /Type /Annot /Subtype /Link /Rect [130 270 230 290] /Border [0 0 2] "
        "/C [1 0 1] >>",
        form("0 0 120 30", "/Font << /Helv 5 0 R >>",
             "0.8 0.8 0.8 rg 0 0 120 30 re f BT 0 0 0 rg /Helv 12 Tf 4 10 Td "
             "(Value) Tj ET"),
    });
}

QColor colorAt(const QImage &image, double x, double y)
{
    return ExternalPDFTools::colorAt(image.convertToFormat(QImage::Format_RGB32), x, y);
}

bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    // The tolerance holds for each channel on its own and includes its limit: with 24, a red of
    // 128 accepts 104 to 152. It absorbs rounding in blending, not a wrong colour.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(AnnotationRendering, ComparisonRefusesMissingBlankAndCoveredDrawings)
{
    const QImage reference = popplerRendering(annotatedPage(), 0, 72);
    ASSERT_FALSE(reference.isNull());
    QImage blank(reference.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QImage covered = reference.convertToFormat(QImage::Format_RGB32);
    // The black box covers 1200 of 90000 pixels, so the mean moves by at most 3.4. It lies partly
    // on white paper, where whole cells turn dark, and those patches are what gives it away.
    QPainter(&covered).fillRect(QRect(230, 20, 40, 30), Qt::black);

    EXPECT_TRUE(matches(compareRenderings(reference, reference), 0));
    // No mean can exceed 255, so that limit switches the average off and each refusal has to come
    // from another measure: a missing image, a blank reference, an ink ratio of 0, dark patches,
    // or sizes of 150 against 300.
    EXPECT_FALSE(matches(compareRenderings(QImage(), QImage()), 255));
    EXPECT_FALSE(matches(compareRenderings(blank, blank), 255));
    EXPECT_FALSE(matches(compareRenderings(blank, reference), 255));
    EXPECT_FALSE(matches(compareRenderings(covered, reference), 255));
    EXPECT_FALSE(matches(compareRenderings(reference.scaled(reference.size() / 2), reference), 255));
}

TEST(AnnotationRendering, AppearancesThatLeaveTheirBoxEmptyAreDrawnAsPopplerDrawsThem)
{
    const QByteArray pdf = annotatedPage();
    auto document = PDFDocument::makeWithData(pdf);
    ASSERT_TRUE(document);
    const auto page = document->pageAtIndex(0);
    ASSERT_EQ(page->annotations().size(), 8);
    const QImage drawn = page->imageForBox(PDFDisplayBox::Crop, 72);
    const QImage reference = popplerRendering(pdf, 0, 72);
    EXPECT_TRUE(matches(compareRenderings(drawn, reference), 1.0));

    // The overall comparison could hide a small wrong spot, so each kind of blending gets a point
    // of its own. Half-opaque red over black gives 255 * 0.5, about 128, in red alone; over white,
    // green and blue keep 128 as well.
    const struct {
        const char *what;
        QPointF at;
        QColor color;
    } probes[] = {
        {"square's empty corner over the page", {110, 110}, Qt::white},
        {"square's own middle", {70, 70}, Qt::green},
        {"half-opaque red over black", {175, 70}, QColor(128, 0, 0)},
        {"half-opaque red over white", {225, 70}, QColor(255, 128, 128)},
        {"highlight beside the words", {27, 170}, Qt::yellow},
        {"free text's empty ground", {130, 235}, Qt::white},
        {"field's ground", {275, 235}, QColor(204, 204, 204)},
    };
    // The drawing is tested against the calculated colour and against poppler, so an error in the
    // expected value shows up apart from an error in the drawing.
    for (const auto &probe : probes) {
        const QColor shown = colorAt(drawn, probe.at.x(), probe.at.y());
        EXPECT_TRUE(near(shown, probe.color)) << probe.what << ": " << shown.name().toStdString();
        EXPECT_TRUE(near(shown, colorAt(reference, probe.at.x(), probe.at.y()))) << probe.what;
    }
    // The words under the highlight stay dark.
    int darkUnderHighlight = 0;
    // The row is the one just below 168 points, 8 above the words' baseline at 160. Multiplied
    // with yellow, black stays black; under an opaque highlight the grey value would be 215 and
    // the count 0.
    for (int x = 30; x < 250; ++x)
        darkUnderHighlight += qGray(drawn.pixel(x, 300 - 168)) < 80;
    EXPECT_GT(darkUnderHighlight, 20);
}

TEST(AnnotationRendering, FormFieldsShowOnlyAsTheKitDrawsThem)
{
    auto document = PDFDocument::makeWithData(annotatedPage());
    const auto page = document->pageAtIndex(0);
    std::shared_ptr<PDFAnnotationTextWidget> field;
    for (const auto &annotation : page->annotations()) {
        // The kind is tested first, because the static cast checks nothing itself.
        if (annotation->kind() == PDFAnnotation::Kind::TextWidget)
            field = std::static_pointer_cast<PDFAnnotationTextWidget>(annotation);
    }
    ASSERT_TRUE(field);
    // Changed, the field shows its new look only; removed, nothing.
    field->setBackgroundColor(QColor(0, 0, 255));
    EXPECT_TRUE(near(colorAt(page->imageForBox(PDFDisplayBox::Crop, 72), 275, 235), Qt::blue));
    page->removeAnnotation(field);
    const QImage image = page->imageForBox(PDFDisplayBox::Crop, 72);
    // Nothing else on the page reaches into the field's box, so every sampled point must be
    // exactly white. A leftover of its stored appearance would show as the 204 grey.
    for (int y = 232; y < 258; y += 5) {
        for (int x = 162; x < 278; x += 5)
            ASSERT_EQ(colorAt(image, x, y), QColor(Qt::white)) << x << ", " << y;
    }
}

namespace {

// The first and last rows with ink of an image drawn at dotsPerInch, in
// points from its top; none when it is blank.
std::optional<std::pair<double, double>> inkRows(const QImage &image, double dotsPerInch)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y))) {
                // The first inked row is kept and the last one moves along with each further row.
                // One inked pixel settles a row, hence the break.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    if (first < 0)
        return std::nullopt;
    // Adding 1 gives the lower edge of the last row instead of its upper edge. Rows 30 to 53 at
    // 216 dpi become 30 / 3 = 10 and 54 / 3 = 18 points.
    return std::make_pair(first * 72.0 / dotsPerInch, (last + 1) * 72.0 / dotsPerInch);
}

} // namespace

TEST(AnnotationRendering, FieldTextSitsAsPopplerDrawsItAtEveryResolution)
{
    // Fields the reader draws itself (the form asks for new appearances):
    // one tall enough that text drawn too large shows, one shorter than its
    // font, whose text must keep its capitals as poppler's does.
    for (const QByteArray top : {"80", "28"}) {
        SCOPED_TRACE(top.toStdString());
        // The empty /MK gives the field no border or ground, so its text is the only ink to
        // measure. Capital H has a flat top and nothing below the baseline, which makes the inked
        // rows the height of the capitals. The second box is 8 points high for a 12 point font.
        const QByteArray pdf = PDFFixtures::rawPDF(
            {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /NeedAppearances true "
             "/DR << /Font << /Helv 5 0 R >> >> >> >>",
             "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 240 100] /Annots [4 0 R] >>",
             "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (HHHH) /DA (0 g /Helv 12 Tf) /MK << >> "
             "/Rect [20 20 220 " + top + "] >>",
             "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
        auto document = PDFDocument::makeWithData(pdf);
        ASSERT_TRUE(document);
        const auto page = document->pageAtIndex(0);
        // One fine reference serves all three resolutions, because inkRows() answers in points. A
        // pixel there is a third of a point.
        const auto reference = inkRows(popplerRendering(pdf, 0, 216), 216);
        ASSERT_TRUE(reference);
        for (const double dotsPerInch : {72.0, 144.0, 216.0}) {
            SCOPED_TRACE(dotsPerInch);
            const auto drawn = inkRows(page->imageForBox(PDFDisplayBox::Crop, dotsPerInch), dotsPerInch);
            ASSERT_TRUE(drawn);
            // At 72 dpi a pixel is a whole point, so the allowance of 1.5 covers the rounding to
            // rows but not text drawn at a wrong scale.
            EXPECT_NEAR(drawn->first, reference->first, 1.5);
            EXPECT_NEAR(drawn->second, reference->second, 1.5);
        }
    }
}

TEST(AnnotationRendering, KeptAppearancesDrawOnWorkersAsOnTheMainThread)
{
    auto document = PDFDocument::makeWithData(annotatedPage());
    const auto page = document->pageAtIndex(0);
    const QImage onMain = page->imageForBox(PDFDisplayBox::Crop, 72);
    // Copies drawn at once on several workers, while the main thread reads
    // the same source.
    QList<std::shared_ptr<PDFPage>> copies;
    // The copies are made here, before any worker starts, and each worker draws a page object of
    // its own.
    for (int index = 0; index < 4; ++index)
        copies.append(page->copy());
    QFuture<QImage> images = QtConcurrent::mapped(
        copies, [](const std::shared_ptr<PDFPage> &copy) { return copy->imageForBox(PDFDisplayBox::Crop, 72); });
    // Writing the document fifty times keeps the main thread busy with the source while the
    // workers may still be drawing.
    for (int round = 0; round < 50; ++round)
        document->dataRepresentation();
    // results() waits for all the workers. The images must equal the first one exactly, without
    // the tolerance used against poppler, since the same code drew them.
    for (const QImage &image : images.results())
        EXPECT_EQ(image, onMain);
}

TEST(AnnotationRendering, FormWhoseFieldsShareTheirKidsIsDrawnAtOnce)
{
    // Twenty-five levels of fields, each naming the next twice: 2^25 paths
    // through a tree of a few objects. Readers that walk the whole form
    // never finish; the kit needs none of it to draw the page.
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                                 "/Annots [30 0 R] >>",
                                 PDFFixtures::stream("0 0 0 rg 10 10 50 50 re f")};
    // Level n is object 5 + n and names object 6 + n twice, so the levels take objects 5 to 29.
    // The last one names object 30, the widget appended after the loop, whose /Parent leads back
    // to 29.
    for (int level = 0; level < 25; ++level) {
        const QByteArray next = QByteArray::number(6 + level) + " 0 R";
        objects.append("<< /T (f" + QByteArray::number(level) + ") /Kids [" + next + " " + next + "] >>");
    }
    objects.append("<< /Type /Annot /Subtype /Widget /FT /Tx /T (leaf) /Rect "
                   "[100 100 150 120] /Parent 29 0 R >>");
    auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF(objects));
    ASSERT_TRUE(document);
    const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Crop, 72);
    // There is no time limit here: a walk over all 33,554,432 paths would show as a test that does
    // not end. The black square proves that the page was really drawn.
    EXPECT_EQ(colorAt(image, 30, 30), QColor(Qt::black));
}

// A square at a quarter opacity shows as a pale fill, as read and once the
// kit draws it after a change alike.
TEST(AnnotationRendering, ConstantOpacityStaysWhenTheKitDrawsAChangedAnnotation)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Square /Rect [10 10 90 90] /C [0 0 1] /IC [0 0 1] /CA 0.25 "
        "/BS << /W 2 >> /AP << /N 5 0 R >> >>",
        form("0 0 80 80", "/ExtGState << /Quarter << /ca 0.25 /CA 0.25 >> >>", "/Quarter gs 0 0 1 rg 0 0 80 80 re f"),
    }));
    ASSERT_TRUE(document);
    const auto page = document->pageAtIndex(0);
    ASSERT_EQ(page->annotations().size(), 1);
    auto square = std::dynamic_pointer_cast<PDFAnnotationSquare>(page->annotations().first());
    ASSERT_TRUE(square);
    // A quarter of blue over white leaves 255 * 0.75, about 191, in red and green. Opacity applied
    // twice would give about 239 and opacity dropped 0, both outside the tolerance of 32.
    const QColor pale(191, 191, 255);
    EXPECT_TRUE(near(colorAt(page->imageForBox(PDFDisplayBox::Media, 72), 50, 50), pale, 32));
    // The colour is the one the square already has, so the picture should not change. What changes
    // is who draws it: the next assertion makes sure that the stored appearance is no longer in
    // use.
    square->setInteriorColor(QColor(0, 0, 255));
    ASSERT_FALSE(square->keepsOriginalAppearance());
    const QColor changed = colorAt(page->imageForBox(PDFDisplayBox::Media, 72), 50, 50);
    EXPECT_TRUE(near(changed, pale, 32)) << changed.name().toStdString();
}

TEST(AnnotationRendering, FractionalPageHeightsStartAtTheTopRow)
{
    // 201 points at 36 dpi are 100.5 pixels: the box's top is on the
    // image's first row, its two-point black band on that row alone.
    auto document = PDFDocument::makeWithData(
        PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 201] /Contents 4 0 R >>",
                             PDFFixtures::stream("0 0 0 rg 0 199 100 2 re f")}));
    // The height of 100.5 rounds up to 101 rows. Were the box aligned with the image's bottom
    // instead, the band, one pixel high, would straddle rows 0 and 1 and leave both grey.
    const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Media, 36);
    ASSERT_EQ(image.height(), 101);
    EXPECT_LT(qGray(image.pixel(25, 0)), 64);
    EXPECT_GT(qGray(image.pixel(25, 1)), 192);
}

TEST(AnnotationRendering, BoxesTooLargeForAnImageAreDrawnSmaller)
{
    // The first box has no width at all and must still give an image. The third would be about
    // 1,666,667 pixels wide at 1200 dpi, but only some 333 high.
    for (const QByteArray mediaBox : {"0 0 0 2147483647", "0 0 1 2147483647", "0 0 100000 20"}) {
        SCOPED_TRACE(mediaBox.toStdString());
        auto document = PDFDocument::makeWithData(
            PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] >>"}));
        ASSERT_TRUE(document);
        const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Media, 1200);
        ASSERT_FALSE(image.isNull());
        // The product is taken in 64 bits so that it cannot overflow. The two limits catch
        // different shapes: a long strip can stay under 67,108,864 pixels and still have a side
        // beyond 32767.
        EXPECT_LE(qint64(image.width()) * image.height(), qint64(1) << 26);
        EXPECT_LE(std::max(image.width(), image.height()), 32767);
    }
}

namespace {

using CorpusManifest::Entry;

// The pages holding annotations, from 0; at most eight, spread over the
// file.
std::vector<int> annotatedPages(const QByteArray &pdf, const QString &password)
{
    QPDF reader;
    reader.setSuppressWarnings(true);
    reader.setAttemptRecovery(true);
    reader.processMemoryFile("file", pdf.constData(), size_t(pdf.size()), password.toUtf8().constData());
    std::vector<int> pages;
    const std::vector<QPDFObjectHandle> all = reader.getAllPages();
    for (size_t index = 0; index < all.size(); ++index) {
        QPDFObjectHandle annotations = QPDFObjectHandle(all[index]).getKey("/Annots");
        if (annotations.isArray() && annotations.getArrayNItems() > 0)
            pages.push_back(int(index));
    }
    constexpr size_t kMaxPages = 8;
    if (pages.size() <= kMaxPages)
        return pages;
    std::vector<int> spread;
    // The first and last page are always among the eight. With 20 annotated pages the positions
    // are 0, 2, 5, 8, 10, 13, 16 and 19; multiplying before dividing gives this even spacing. With
    // more than eight pages the step exceeds 1, so none is taken twice.
    for (size_t step = 0; step < kMaxPages; ++step)
        spread.push_back(pages[step * (pages.size() - 1) / (kMaxPages - 1)]);
    return spread;
}

// It holds no state, only the parameter type, so each corpus file opens a document of its own.
class AnnotationRenderingCorpus : public testing::TestWithParam<Entry>
{
};

} // namespace

TEST_P(AnnotationRenderingCorpus, AnnotatedPagesAndThumbnailsMatchPoppler)
{
    const Entry &entry = GetParam();
    QFile file(TestEnvironment::corpusFile(entry.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    auto document = PDFDocument::makeWithData(pdf);
    ASSERT_TRUE(document);
    if (document->isLocked()) {
        ASSERT_TRUE(document->unlockWithPassword(entry.password));
    }
    const std::vector<int> pages = annotatedPages(pdf, entry.password);
    // Without this, a file in which no annotated page is found would pass with nothing compared.
    ASSERT_FALSE(pages.empty());
    constexpr double kDotsPerInch = 50;
    const QSize thumbnailSize(120, 120);
    for (int index : pages) {
        SCOPED_TRACE("page " + std::to_string(index + 1));
        const auto page = document->pageAtIndex(index);
        const RenderComparison drawn = compareRenderings(page->imageForBox(PDFDisplayBox::Crop, kDotsPerInch),
                                                         popplerRendering(pdf, index, kDotsPerInch, entry.password));
        const QSizeF size = page->sizeForBox(PDFDisplayBox::Crop);
        // The smaller ratio makes the whole page fit. A page of 600 by 800 points gets 120 / 800 =
        // 0.15, which is 90 by 120 pixels, and poppler is asked for 72 * 0.15 = 10.8 dpi to match.
        const double thumbnailScale =
            std::min(thumbnailSize.width() / size.width(), thumbnailSize.height() / size.height());
        const RenderComparison thumbnail = compareRenderings(
            page->thumbnailOfSize(thumbnailSize), popplerRendering(pdf, index, 72 * thumbnailScale, entry.password));
        // Printed before the checks and for passing pages too, so that the limits below can be
        // weighed against real measurements.
        std::cout << "[ measured ] " << entry.file.toStdString() << " page " << index + 1 << ": mean difference "
                  << drawn.meanDifference << " (" << drawn.differingPatches << " patches), thumbnail "
                  << thumbnail.meanDifference << " (" << thumbnail.differingPatches << ")" << std::endl;
        EXPECT_TRUE(matches(drawn, 1.0));
        // Frames thinner than a pixel that the kit paints itself (fields
        // without an appearance) fade in thumbnails, where poppler keeps
        // them a pixel wide.
        EXPECT_TRUE(matches(thumbnail, 1.5, 0.25)) << "thumbnail";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, AnnotationRenderingCorpus, testing::ValuesIn(CorpusManifest::annotated()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
