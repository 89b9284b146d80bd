/*
 * Checks a PDF page placed on another page as a shape. The source page is red on the left and blue
 * on the right, so the colour at a point tells which part of it was drawn there. The tests draw to
 * an image, pass the shape through an archive and a copy, and finally compose it into a new PDF
 * that outside tools check and render.
 */
#include "ShapeArchiveSupport.h"
#include "ShapeDrawingSupport.h"
#include "model/shapes/OVPDFPageShape.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/private/PDFComposer.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A page (0, 0, 200, 100), red on its left half and blue on its right half,
// whose crop box is the blue half.
std::unique_ptr<PDFDocument> halvesDocument()
{
    // Objects are numbered from 1 by their place in this list, so the references 2 0 R, 3 0 R and
    // 4 0 R depend on the order.
    return PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /CropBox [100 0 200 100] /Contents 4 0 R >>",
        PDFFixtures::stream("1 0 0 rg 0 0 100 100 re f 0 0 1 rg 100 0 100 100 re f"),
    }));
}

QByteArray composedPDF(const std::shared_ptr<PDFComposerItem> &item)
{
    QPDF pdf;
    pdf.emptyPDF();
    PDFComposer composer(pdf);
    pdf.addPage(composer.makePage(QRectF(0, 0, 200, 200), {item}), false);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // QDF mode writes the file in a readable form, which lets a test search its text for image
    // objects.
    writer.setQDFMode(true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // The bytes are copied, since the buffer goes away when this function returns.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace

TEST(PDFPageShape, StretchesTheChosenBoxToTheFrame)
{
    const auto source = halvesDocument();
    ASSERT_NE(source, nullptr);
    OVPDFPageShape shape(nullptr, QRectF(20, 20, 160, 80), source->pageAtIndex(0));
    QImage image = drawn(shape);
    // The 200 wide page is drawn 160 wide from x = 20, so x = 40 shows page x = 20 / 0.8 = 25,
    // which is red, and x = 160 shows 175, which is blue.
    EXPECT_EQ(pixelAt(image, 40, 60), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, 160, 60), QColor(Qt::blue));

    // The 100 by 100 crop box now fills the 160 by 80 frame, each axis scaled separately, so no
    // red remains.
    shape.setDisplayBox(PDFDisplayBox::Crop);
    image = drawn(shape);
    EXPECT_EQ(pixelAt(image, 40, 60), QColor(Qt::blue));
    EXPECT_EQ(pixelAt(image, 160, 60), QColor(Qt::blue));
    EXPECT_EQ(pixelAt(image, 10, 10), QColor(Qt::white));
}

TEST(PDFPageShape, HoldsACopyOfItsOwnThatArchivesAndCopies)
{
    const auto source = halvesDocument();
    ASSERT_NE(source, nullptr);
    const auto shape = std::make_shared<OVPDFPageShape>(nullptr, QRectF(20, 20, 160, 80), source->pageAtIndex(0));
    source->removePageAtIndex(0);
    ASSERT_NE(shape->pdfPage(), nullptr) << "the page outlives its document";
    giveDistinctFields(*shape);
    shape->setDisplayBox(PDFDisplayBox::Crop);

    const auto decoded = roundTrip(shape);
    ASSERT_NE(decoded, nullptr);
    expectSameFields(*decoded, *shape);
    EXPECT_EQ(decoded->displayBox(), PDFDisplayBox::Crop);
    ASSERT_NE(decoded->pdfPage(), nullptr);
    EXPECT_EQ(decoded->pdfPage()->boundsForBox(PDFDisplayBox::Crop), QRectF(100, 0, 100, 100));

    const auto copied = std::static_pointer_cast<OVPDFPageShape>(shape->copy());
    EXPECT_NE(copied->enclosingPDFDocument(), shape->enclosingPDFDocument());
    EXPECT_EQ(copied->displayBox(), PDFDisplayBox::Crop);
    // Changing the original's page must not reach the copy, which holds a document of its own.
    shape->pdfPage()->setBoundsForBox(QRectF(0, 0, 50, 50), PDFDisplayBox::Crop);
    EXPECT_EQ(copied->pdfPage()->boundsForBox(PDFDisplayBox::Crop), QRectF(100, 0, 100, 100));

    const auto bare = std::dynamic_pointer_cast<OVPDFPageShape>(
        decodeWritten(QStringLiteral("OVPDFPageShape"), [](KeyedArchiver &) {}));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->pdfPage(), nullptr);
    EXPECT_EQ(bare->displayBox(), PDFDisplayBox::Media);
    // There is no page to draw here; the call only has to come through.
    drawn(*bare);
}

TEST(PDFPageShape, GoesIntoAWrittenPageAsVectors)
{
    const auto source = halvesDocument();
    ASSERT_NE(source, nullptr);
    OVPDFPageShape shape(nullptr, QRectF(20, 20, 160, 80), source->pageAtIndex(0));
    shape.setDisplayBox(PDFDisplayBox::Crop);
    const QByteArray pdf = composedPDF(shape.outputItem());
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
    EXPECT_FALSE(QString::fromLatin1(pdf).contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image"))));
    const QImage rendered = ExternalPDFTools::render(pdf);
    ASSERT_FALSE(rendered.isNull());
    EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 40, 60), QColor(Qt::blue));
    EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 170, 60), QColor(Qt::blue));
    // Here the crop box is scaled by 1.6 across. Without clipping, x = 10 would show page x = 100
    // - 10 / 1.6 = 93.75, which is red.
    EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 10, 60), QColor(Qt::white)) << "clipped to the frame";
}
