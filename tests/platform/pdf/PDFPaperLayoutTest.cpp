/*
 * Checks how pages are laid out on paper for printing. Small PDFs are written by hand, passed
 * through the layout's writeInto, and the output is judged in two ways. Placement is read from the
 * numbers in the output, by taking the matrix in front of each page's form and mapping the form's
 * box with it. Annotations and compressed content are judged by rendering the output and sampling
 * colours.
 */
#include "platform/pdf/PDFPaperLayout.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QTransform>

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// Three pages: 200 × 400 upright, 842 × 595 wide, and 300 × 100 turned a
// quarter (shown 100 × 300). Each draws a filled box over its whole crop box.
QByteArray threePages()
{
    // Larger than any of the pages, so one stream, object 6, can serve all three.
    const QByteArray fill = PDFFixtures::stream("0 0 1000 1000 re f");
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 400] /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /CropBox [50 100 350 200] /Rotate 90 "
        "/Contents 6 0 R >>",
        fill,
    });
}

// PDF's y axis points up, so top() of the result holds the lower edge. All rectangles here follow
// that convention, so they can be compared directly.
QRectF boxOf(QPDFObjectHandle array)
{
    const QPDFObjectHandle::Rectangle r = array.getArrayAsRectangle();
    return QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury)).normalized();
}

// Both rectangles are in points in the paper's coordinates, with the page's scaling and turning
// already applied to the second.
struct PrintedPage {
    QRectF paper;
    QRectF placed; // the page's box on the paper
};

// Each printed page's paper and where the page's form lands on it, read
// from the placing "cm" and the form's box.
QList<PrintedPage> printedPages(const QByteArray &printed)
{
    QPDF pdf;
    pdf.processMemoryFile("printed.pdf", printed.constData(), size_t(printed.size()));
    QList<PrintedPage> pages;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // Expects /Contents to be a single stream, and gets its data with the filters undone.
        const std::shared_ptr<Buffer> data = page.getObjectHandle().getKey("/Contents").getStreamData();
        const QString content =
            QString::fromLatin1(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
        // Six plain decimals, then "cm" directly followed by the drawing of a named form. The
        // seventh capture is that name, used below to find the form in the resources.
        const QRegularExpressionMatch cm =
            QRegularExpression(QStringLiteral("([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) cm /(\\w+) Do"))
                .match(content);
        // A fatal assertion can't be used in a function that returns a value, so a page without a
        // match is reported and the loop goes on.
        EXPECT_TRUE(cm.hasMatch()) << content.toStdString();
        // QTransform takes its six values in the order PDF writes them, so they pass straight
        // through.
        const QTransform t(cm.captured(1).toDouble(), cm.captured(2).toDouble(), cm.captured(3).toDouble(),
                           cm.captured(4).toDouble(), cm.captured(5).toDouble(), cm.captured(6).toDouble());
        QPDFObjectHandle form =
            page.getObjectHandle().getKey("/Resources").getKey("/XObject").getKey("/" + cm.captured(7).toStdString());
        // mapRect gives the upright bounds of the mapped box, so after a quarter turn width and
        // height come out exchanged: a 300 × 100 box is placed as 100 × 300.
        pages.append({boxOf(page.getObjectHandle().getKey("/MediaBox")), t.mapRect(boxOf(form.getDict().getKey("/BBox")))});
    }
    return pages;
}

// Compares edges with a tolerance, since the output holds rounded decimals and the expected
// 280.667 is itself rounded from 842 / 3.
bool near(const QRectF &a, const QRectF &b)
{
    const auto close = [](double x, double y) { return std::abs(x - y) < 0.01; };
    return close(a.left(), b.left()) && close(a.top(), b.top()) && close(a.right(), b.right())
           && close(a.bottom(), b.bottom());
}

// On 595 × 842 paper. A box larger than the paper gets a negative origin: 842 × 595 starts at x =
// -123.5 and hangs over equally on both sides.
QRectF centred(double width, double height)
{
    return QRectF((595 - width) / 2, (842 - height) / 2, width, height);
}

// pdf laid out as layout says, as written.
QByteArray laidOut(const PDFPaperLayout &layout, const QByteArray &pdf)
{
    // Reads straight from pdf's bytes, which must outlive it. An exception from writeInto passes
    // through to the caller, which the refusal tests rely on.
    QPDF in;
    in.processMemoryFile("composed.pdf", pdf.constData(), size_t(pdf.size()));
    Pl_Buffer out("laid out");
    layout.writeInto(in, out);
    // Works only because writeInto has finished the pipeline by now; an unfinished Pl_Buffer
    // throws here.
    const auto buffer = out.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// pdf laid out on A4 at 100 %, as written.
QByteArray printedOnA4(const QByteArray &pdf)
{
    PDFPaperLayout layout;
    layout.paper = QSizeF(595, 842);
    return laidOut(layout, pdf);
}

} // namespace

TEST(PDFPaperLayout, PlacesEachPageOnThePaperAsRotationAndScalingSay)
{
    // The wide page is limited by its width: 595 / 842 is about 0.707, which makes it 595 × 420.5.
    // The other two are limited by height: 842 / 400 = 2.105 gives 421 × 842, and 842 / 300 gives
    // 280.667 × 842.
    const double wideFit = 595.0 / 842;
    // The three rectangles stand in page order, the order in which they are compared below. Once
    // turned, the wide page is exactly the size of the paper, so with autoRotate all three
    // scalings agree on it.
    struct Case {
        bool autoRotate;
        PDFPaperLayout::Scaling scaling;
        QRectF upright, wide, turned;
    } cases[] = {
        {false, PDFPaperLayout::NoScaling, centred(200, 400), centred(842, 595), centred(100, 300)},
        {false, PDFPaperLayout::ScaleEachPage, centred(421, 842), centred(595, 595 * wideFit), centred(280.667, 842)},
        {false, PDFPaperLayout::ScaleDownLarger, centred(200, 400), centred(595, 595 * wideFit), centred(100, 300)},
        // The wide page turns to run as the paper does; the others already do.
        {true, PDFPaperLayout::NoScaling, centred(200, 400), centred(595, 842), centred(100, 300)},
        {true, PDFPaperLayout::ScaleEachPage, centred(421, 842), centred(595, 842), centred(280.667, 842)},
        {true, PDFPaperLayout::ScaleDownLarger, centred(200, 400), centred(595, 842), centred(100, 300)},
    };
    for (const Case &c : cases) {
        PDFPaperLayout layout;
        layout.paper = QSizeF(595, 842);
        layout.autoRotate = c.autoRotate;
        layout.scaling = c.scaling;
        const QList<PrintedPage> pages = printedPages(laidOut(layout, threePages()));
        ASSERT_EQ(pages.size(), 3);
        const QRectF expected[] = {c.upright, c.wide, c.turned};
        for (int i = 0; i < 3; ++i) {
            // The paper keeps its shape in every case; rotation turns the page on it, never the
            // sheet.
            EXPECT_EQ(pages[i].paper, QRectF(0, 0, 595, 842));
            EXPECT_TRUE(near(pages[i].placed, expected[i]))
                << "rotate " << c.autoRotate << " scaling " << c.scaling << " page " << i + 1 << ": "
                << pages[i].placed.x() << ' ' << pages[i].placed.y() << ' ' << pages[i].placed.width() << ' '
                << pages[i].placed.height();
        }
    }
}

TEST(PDFPaperLayout, PrintsThePagesChosenInTheirOrderAndRefusesWhatCannotBePrinted)
{
    PDFPaperLayout layout;
    layout.paper = QSizeF(842, 595);
    // Indexes count from 0 and may repeat or run backwards; each entry yields one sheet. The test
    // above leaves this unset and gets every page once.
    layout.pages = {2, 0, 0};
    const QList<PrintedPage> pages = printedPages(laidOut(layout, threePages()));
    ASSERT_EQ(pages.size(), 3);
    // Shown sizes: page 3 is 100 × 300, page 1 is 200 × 400.
    EXPECT_EQ(pages[0].placed.size().toSize(), QSize(100, 300));
    EXPECT_EQ(pages[1].placed.size().toSize(), QSize(200, 400));
    EXPECT_EQ(pages[2].placed.size().toSize(), QSize(200, 400));

    // One past the last valid index, which is 2.
    layout.pages = {3};
    EXPECT_THROW(laidOut(layout, threePages()), std::runtime_error);
    // Back to a valid page, so that only the paper size can cause the exceptions below.
    layout.pages = {0};
    for (const QSizeF &paper : {QSizeF(0, 595), QSizeF(842, 0), QSizeF(-842, 595)}) {
        layout.paper = paper;
        EXPECT_THROW(laidOut(layout, threePages()), std::runtime_error) << paper.width() << " × " << paper.height();
    }
}

TEST(PDFPaperLayout, DrawsTheAnnotationsMeantForPrintIntoTheLaidOutPage)
{
    // A 200 × 400 page with an empty drawing and three square annotations,
    // each with a red appearance: one to print, one hidden from print, and
    // one with the hidden flag. Only the first must reach the paper.
    const QByteArray red = "<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 25 >>\nstream\n"
                           "1 0 0 rg 0 0 50 50 re f\n\nendstream";
    // The /F values are sums of flags, 2 for hidden and 4 for print. The third annotation has 6,
    // so it asks to be printed and must still stay off the paper. All three share object 8 as
    // their appearance.
    const QByteArray pdf = PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 400] /Contents 4 0 R /Annots [5 0 R 6 0 R 7 0 R] >>",
        PDFFixtures::stream(""),
        "<< /Type /Annot /Subtype /Square /Rect [10 10 60 60] /F 4 /AP << /N 8 0 R >> >>",
        "<< /Type /Annot /Subtype /Square /Rect [100 100 150 150] /F 0 /AP << /N 8 0 R >> >>",
        "<< /Type /Annot /Subtype /Square /Rect [100 300 150 350] /F 6 /AP << /N 8 0 R >> >>",
        red,
    });
    const QByteArray printed = printedOnA4(pdf);
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(printed).exitCode, 0);
    const QImage paper = ExternalPDFTools::render(printed);
    // The page sits centred: its origin at (197.5, 221) on the paper.
    const auto onPaper = [&](double x, double y) { return ExternalPDFTools::colorAt(paper, 197.5 + x, 221 + y); };
    // The first three points are the centres of the annotations' rectangles. The fourth lies 20
    // points to the right of the printed one, where its red must not reach.
    EXPECT_EQ(onPaper(35, 35), QColor(Qt::red));
    EXPECT_EQ(onPaper(125, 125), QColor(Qt::white));
    EXPECT_EQ(onPaper(125, 325), QColor(Qt::white));
    EXPECT_EQ(onPaper(80, 35), QColor(Qt::white));
}

TEST(PDFPaperLayout, PassesACompressedPageOnAsStoredAndStillDrawsIt)
{
    // qCompress puts a four-byte length in front of the zlib data. FlateDecode expects the zlib
    // data alone, so those bytes are cut off.
    const QByteArray deflated = qCompress(QByteArrayLiteral("0 0 1 rg 10 10 50 50 re f")).mid(4);
    const QByteArray pdf = PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 400] /Contents 4 0 R >>",
        "<< /Filter /FlateDecode /Length " + QByteArray::number(deflated.size()) + " >>\nstream\n" + deflated
            + "\nendstream",
    });
    const QByteArray printed = printedOnA4(pdf);
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(printed).exitCode, 0);
    const QImage paper = ExternalPDFTools::render(printed);
    // (35, 35) is the middle of the blue box, and (100, 200) is the empty middle of the page.
    EXPECT_EQ(ExternalPDFTools::colorAt(paper, 197.5 + 35, 221 + 35), QColor(Qt::blue));
    EXPECT_EQ(ExternalPDFTools::colorAt(paper, 197.5 + 100, 221 + 200), QColor(Qt::white));
}
