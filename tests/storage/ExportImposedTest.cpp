#include "CorpusOutputChecks.h"
#include "ExportTestDocument.h"

#include "document/DocumentTestFixtures.h"
#include "document/PDFOrvelDocument.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVImpositionTemplateLibrary.h"
#include "imposition/OVPDFSheetSide.h"
#include "model/shapes/OVRectangle.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkSource.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "storage/export/PDFExporter.h"
#include "support/DrawnSheetSide.h"
#include "support/TestEnvironment.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

// The numbers standing alone on lines of a side's text: the footers' page
// numbers.
QList<int> footerNumbers(const QString &text)
{
    QList<int> numbers;
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(text); match.hasNext();)
        numbers.append(match.next().captured(1).toInt());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Each image a file draws, by its size, colours and encoding, sorted. What
// poppler says of the file is left out: a message about the original's
// optional content would count as one more image.
QStringList drawnImages(const QByteArray &pdf)
{
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"));
    QStringList images;
    for (const QString &line : ExternalPDFTools::run("pdfimages", {"-q", "-list", "%in"}, pdf).output.split('\n')) {
        if (row.match(line).hasMatch())
            images.append(line.simplified().split(' ').mid(3, 6).join(' '));
    }
    images.sort();
    return images;
}

} // namespace

// What the document lays on its pages (a shape, an annotation, a watermark)
// goes onto the sheets with the pages, inside their slots: on screen and in
// the file written.
TEST(ExportImposed, ShapesAnnotationsAndWatermarksShowInTheirSlots)
{
    FakeImposer imposer;
    auto twoUp = std::make_shared<OVImpositionTemplate>(QStringLiteral("T"), QStringLiteral("Two up"));
    twoUp->setColumns(2);
    twoUp->setPageSequenceFrontSide({1, 2});
    twoUp->settings.sheetSize = QSizeF(400, 600);
    imposer.templates = {twoUp};
    TestDefaults defaults;
    PDFOrvelDocument document(defaults.defaults, &imposer);
    ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(2, QSizeF(200, 300))));
    const std::shared_ptr<OVPDFPage> first = document.masterPDFDocument().orvelPageAtIndex(0);
    auto shape = std::make_shared<OVRectangle>(first.get(), QRectF(30, 150, 60, 60));
    shape->setDrawsFill(true);
    shape->setFillColor(Qt::red);
    first->addShape(shape);
    auto annotation = std::make_shared<PDFAnnotationSquare>(QRectF(110, 150, 60, 60));
    annotation->setColor(Qt::blue);
    annotation->setInteriorColor(Qt::blue);
    first->addAnnotation(annotation);
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::green);
    square.setDotsPerMeterX(2835);
    square.setDotsPerMeterY(2835);
    auto watermark =
        std::make_shared<OVWatermark>(QStringLiteral("corner"), OVWatermarkSource::image(square), QString(), nullptr);
    watermark->setAlignment(OVWatermarkAlignment::BottomLeft);
    document.addWatermark(watermark);
    ASSERT_TRUE(document.setImpositionMode(1));
    ASSERT_EQ(document.imposedDocument()->pageCount(), 2); // a sheet: front and back
    const OVPDFSheetSide &side = *document.imposedDocument()->sheetSideAtIndex(0);
    ASSERT_EQ(side.sheetSlots().size(), 2);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("sheets.pdf"));
    ASSERT_TRUE(run(PDFExporter(document, *document.imposedDocument()).planDocument(path)).succeeded());
    const QByteArray written = readFile(path);
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    const QImage shown = drawnOnScreen(side);
    const QImage printed = ExternalPDFTools::render(written, 1);
    ASSERT_EQ(printed.size(), shown.size());
    struct Probe {
        const char *what;
        int slot;
        QPointF point; // in the master page's user space
        QColor colour;
    };
    for (const Probe &probe : {Probe{"shape", 0, {60, 180}, Qt::red}, Probe{"annotation", 0, {140, 180}, Qt::blue},
                               Probe{"watermark", 0, {20, 20}, Qt::green}, Probe{"watermark", 1, {20, 20}, Qt::green},
                               Probe{"no shape", 1, {60, 180}, Qt::white}}) {
        SCOPED_TRACE(std::string(probe.what) + " in slot " + std::to_string(probe.slot));
        const QPointF onSheet = side.sheetSlots()[probe.slot].pageTransform.map(probe.point);
        ASSERT_TRUE(side.sheetSlots()[probe.slot].bounds.contains(onSheet));
        for (const auto &[where, image] : {std::pair{"screen ", &shown}, std::pair{"file ", &printed}}) {
            const QColor found = ExternalPDFTools::colorAt(image->convertToFormat(QImage::Format_RGB32), onSheet.x(),
                                                           onSheet.y());
            EXPECT_LE(std::abs(found.red() - probe.colour.red()) + std::abs(found.green() - probe.colour.green())
                          + std::abs(found.blue() - probe.colour.blue()),
                      48)
                << where << found.name().toStdString();
        }
    }
}

// A 53-page report imposed as a saddle-stitched booklet goes out as 28 sound
// sides carrying, as vectors, the pages the booklet's sequence gives them.
TEST(ExportImposed, ABookletOfARealReportCarriesThePagesOfItsSequence)
{
    const QByteArray original = readFile(TestEnvironment::corpusFile("distiller7-word-53-pages-outlines.pdf"));
    if (original.isEmpty())
        GTEST_SKIP() << "the corpus is missing";
    QTemporaryDir support;
    OVImpositionTemplateLibrary library(support.path());
    ASSERT_TRUE(library.load());
    FakeImposer imposer;
    imposer.templates = {library.templates().at(2)};
    ASSERT_EQ(imposer.templates[0]->name(), QStringLiteral("Booklet (saddle stitched)"));
    TestDefaults defaults;
    PDFOrvelDocument document(defaults.defaults, &imposer);
    ASSERT_TRUE(document.masterPDFDocument().loadData(original));
    ASSERT_TRUE(document.setImpositionMode(1));
    ASSERT_TRUE(document.imposedDocument());
    ASSERT_EQ(document.imposedDocument()->pageCount(), 28);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("booklet.pdf"));
    ASSERT_TRUE(run(PDFExporter(document, *document.imposedDocument()).planDocument(path)).succeeded());
    const QByteArray written = readFile(path);
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0) << ExternalPDFTools::qpdfCheck(written).output.toStdString();
    // The file holds the sheets alone: not the report's pages, nor its outline.
    const QString objects = ExternalPDFTools::run("qpdf", {"--json", "--json-key=qpdf", "%in"}, written).output;
    EXPECT_EQ(objects.count(QStringLiteral("\"/Type\": \"/Page\"")), 28);
    EXPECT_FALSE(objects.contains(QStringLiteral("/Outlines")));
    // Footers carry the page numbers; other lines of a page may be numbers
    // too, so only a side with a filler is held to its own alone.
    struct Side {
        int number;
        QList<int> pages;
        bool alone;
    };
    for (const Side &side : {Side{1, {1}, true}, Side{2, {2}, true}, Side{4, {4, 53}, false},
                             Side{27, {27, 30}, false}, Side{28, {28, 29}, false}}) {
        const QList<int> found = footerNumbers(pagesText(written, side.number, side.number).output);
        if (side.alone) {
            EXPECT_EQ(found, side.pages) << "side " << side.number;
        }
        for (int page : side.pages)
            EXPECT_TRUE(found.contains(page)) << "side " << side.number << " lacks page " << page;
    }
    // Every page is on a sheet once: the images drawn are the original's.
    const QStringList images = drawnImages(written);
    EXPECT_EQ(images.size(), 149);
    EXPECT_EQ(images, drawnImages(original));
}
