#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVSheetMarks.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFWriteJob.h"
#include "support/DrawnSheetSide.h"
#include "support/ExternalPDFTools.h"
#include "support/ImposingMaster.h"
#include "support/PDFFixtures.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Four pages of 200 × 100 points turned by /Rotate 0, 90, 180 and 270, each
// with a black bar at its lower left and a grey block at its upper right.
QByteArray rotatedPagesPDF()
{
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 180 /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 270 /Contents 7 0 R >>",
        PDFFixtures::stream("0 g 10 10 60 30 re f 0.5 g 120 50 60 40 re f"),
    });
}

// The largest difference of grey between two images seen in blocks of ten
// pixels, so that edges drawn a pixel apart count little: a shape missing or
// misplaced makes a block differ by more than half the scale.
int blockDifference(const QImage &a, const QImage &b)
{
    if (std::abs(a.width() - b.width()) > 1 || std::abs(a.height() - b.height()) > 1)
        return 255;
    const QSize blocks(a.width() / 10, a.height() / 10);
    const QImage first = a.convertToFormat(QImage::Format_Grayscale8).scaled(blocks, Qt::IgnoreAspectRatio,
                                                                              Qt::SmoothTransformation);
    const QImage second = b.convertToFormat(QImage::Format_Grayscale8).scaled(blocks, Qt::IgnoreAspectRatio,
                                                                               Qt::SmoothTransformation);
    int largest = 0;
    for (int y = 0; y < blocks.height(); ++y) {
        for (int x = 0; x < blocks.width(); ++x)
            largest = std::max(largest, std::abs(qGray(first.pixel(x, y)) - qGray(second.pixel(x, y))));
    }
    return largest;
}

} // namespace

TEST(SheetSide, slotsShowRotatedPagesUprightOnScreenAndWritten)
{
    const QByteArray pdf = rotatedPagesPDF();
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(pdf));
    SheetSettings delegate;
    OVImpositionTemplate onePerSheet(QStringLiteral("O"), QStringLiteral("One"));
    onePerSheet.settings.sheetSize = QSizeF(200, 200);
    const OVImposingPDFDocument sheets(master, onePerSheet, delegate, PDFDisplayBox::Media);
    ASSERT_EQ(sheets.pageCount(), 4);
    const QByteArray written = sheets.writeJob()->run();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index * 90);
        // The master page as another reader shows it, centred on the sheet.
        const QImage shown = ExternalPDFTools::render(pdf, index + 1);
        QImage expected(200, 200, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage((200 - shown.width()) / 2, (200 - shown.height()) / 2, shown);
        EXPECT_LE(blockDifference(ExternalPDFTools::render(written, index + 1), expected), 64);
        EXPECT_LE(blockDifference(drawnOnScreen(*sheets.sheetSideAtIndex(index)), expected), 64);
    }
}

TEST(SheetSide, theScreenDrawsTheSlotsAsTheWrittenSideShowsThem)
{
    ImposingMaster imposing(6, QSizeF(300, 400), QSizeF(600, 400), 1);
    ASSERT_TRUE(imposing.loaded);
    OVPDFDocument &master = imposing.master;
    SheetSettings &delegate = imposing.delegate;
    OVImpositionTemplate booklet(QStringLiteral("B"), QStringLiteral("Booklet"));
    booklet.setColumns(2);
    booklet.setPageSequenceFrontSide({4, 1});
    booklet.setPageSequenceBackSide({2, 3});
    OVImpositionTemplate flipped = booklet;
    flipped.setFlag(OVImpositionFlag::flipsEvenColumns, true);
    flipped.settings.sheetThickness = 2;
    for (const auto &[what, imposition] : {std::pair{"upright", booklet}, std::pair{"right column flipped, creep", flipped}}) {
        SCOPED_TRACE(what);
        const OVImposingPDFDocument sheets(master, imposition, delegate, PDFDisplayBox::Media);
        const QByteArray written = sheets.writeJob()->run();
        for (int side = 0; side < sheets.pageCount(); ++side) {
            SCOPED_TRACE(side);
            EXPECT_LE(blockDifference(drawnOnScreen(*sheets.sheetSideAtIndex(side)),
                                      ExternalPDFTools::render(written, side + 1)),
                      64);
        }
    }
}

TEST(SheetSide, registrationMarksAndPlateLettersOnScreenAndWritten)
{
    ImposingMaster imposing(4, QSizeF(300, 400), QSizeF(700, 500), 1);
    ASSERT_TRUE(imposing.loaded);
    OVPDFDocument &master = imposing.master;
    SheetSettings &delegate = imposing.delegate;
    delegate.settings.sheetMarginsOdd = delegate.settings.sheetMarginsEven = QRectF(50, 50, 50, 50);
    OVPrinterMarksSettings &marks = delegate.settings.marks;
    marks.drawsRegistrationMarks = true;
    marks.drawnRegistrationMarks = 4095;
    marks.registrationMarkCrosshairLength = 20;
    marks.registrationMarkInnerCircleDiameter = 6;
    marks.registrationMarkOuterCircleDiameter = 14;
    marks.registrationMarkPageGap = 5;
    marks.registrationMarkTrimMarkGap = 3;
    OVImpositionTemplate booklet(QStringLiteral("B"), QStringLiteral("Booklet"));
    booklet.setColumns(2);
    booklet.setPageSequenceFrontSide({4, 1});
    booklet.setPageSequenceBackSide({2, 3});
    booklet.setFlag(OVImpositionFlag::drawsCMYKPlateIdentifier, true);
    const OVImposingPDFDocument sheets(master, booklet, delegate, PDFDisplayBox::Media);
    const QByteArray written = sheets.writeJob()->run();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);

    const OVPDFSheetSide &side = *sheets.sheetSideAtIndex(0);
    const QList<QPointF> centres = OVSheetMarks::registrationMarkCentres(
        4095, side.sheetSlots().first().bounds, side.sheetSlots().last().bounds, QSizeF(700, 500),
        {marks.registrationMarkPageGap, marks.registrationMarkCrosshairLength, marks.registrationMarkTrimMarkGap, 0, 0});
    const QImage printed = ExternalPDFTools::render(written, 1);
    const QImage screen = drawnOnScreen(side);
    for (const QPointF &centre : centres) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(centre.x()).arg(centre.y()).toStdString());
        EXPECT_LT(ExternalPDFTools::colorAt(printed, centre.x(), centre.y()).lightness(), 160);
        EXPECT_LT(ExternalPDFTools::colorAt(screen, centre.x(), centre.y()).lightness(), 160);
    }
    EXPECT_LE(blockDifference(screen, printed), 64);
    // Each plate letter in its own process ink, in the standard Helvetica.
    const QString content =
        ExternalPDFTools::run("qpdf", {"--qdf", "--object-streams=disable", "%in", "-"}, written).output;
    for (const char *letter : {"1 0 0 0 k\\n/\\w+ 14 Tf\\n[0-9.]+ [0-9.]+ Td \\(C\\) Tj",
                               "0 0 0 1 k\\n/\\w+ 14 Tf\\n[0-9.]+ [0-9.]+ Td \\(K\\) Tj"})
        EXPECT_TRUE(content.contains(QRegularExpression(QString::fromLatin1(letter)))) << letter;
    EXPECT_TRUE(content.contains(QStringLiteral("/BaseFont /Helvetica")));
}

// The last page sits in an object stream beside an object qpdf cannot parse,
// as a long file keeps hundreds of pages and their links in a few streams.
// The sheets read every page's boxes in one pass over the tree, and draw
// the annotations of a page that had not read them without keeping them:
// no stream is parsed whole (which would keep all it holds, and note the
// damaged object as a repair), and the square still shows on its sheet.
TEST(SheetSide, writtenSidesKeepNothingTheyReadOfTheirPages)
{
    const QByteArray pdf = PDFFixtures::withObjectStream(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"},
        {"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >>",
         "<< /Type /Annot /Subtype /Square /Rect [50 50 150 150] /C [0 0 0] /IC [0 0 0] >>",
         "<< /Damaged [1 2 >>"});
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(pdf));
    SheetSettings delegate;
    OVImpositionTemplate twoUp(QStringLiteral("T"), QStringLiteral("Two up"));
    twoUp.setColumns(2);
    twoUp.setPageSequenceFrontSide({1, 2});
    twoUp.setPageSequenceBackSide({3, 4});
    twoUp.settings.sheetSize = QSizeF(400, 200);
    const OVImposingPDFDocument sheets(master, twoUp, delegate, PDFDisplayBox::Media);
    const QByteArray written = sheets.writeJob()->run();
    const OVPDFPage &annotated = *master.orvelPageAtIndex(1);
    EXPECT_FALSE(annotated.source()->isRepaired());
    EXPECT_FALSE(annotated.hasReadAnnotations());
    const std::shared_ptr<OVPDFSheetSide> side = sheets.sheetSideForPageAtIndex(1);
    ASSERT_TRUE(side && side->slotForPage(annotated));
    const QPointF centre = side->slotForPage(annotated)->bounds.center();
    const QImage printed = ExternalPDFTools::render(written, sheets.indexForPage(side.get()) + 1);
    const double y = printed.height() - centre.y();
    EXPECT_LT(ExternalPDFTools::colorAt(printed, centre.x(), y).lightness(), 64);
    EXPECT_GT(ExternalPDFTools::colorAt(printed, printed.width() - centre.x(), y).lightness(), 192);
}
