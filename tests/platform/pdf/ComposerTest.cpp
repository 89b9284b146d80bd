#include "platform/pdf/private/PDFComposer.h"
#include "platform/pdf/PDFComposerContentLayer.h"
#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFComposerPainterLayer.h"
#include "platform/pdf/PDFSource.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

QByteArray written(QPDF &pdf, bool qdf = false)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    if (qdf) {
        writer.setQDFMode(true);
        writer.setStreamDataMode(qpdf_s_uncompress);
    }
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Text and shapes in user space, y up.
void paintWordsAndShapes(QPainter *painter)
{
    painter->fillRect(QRectF(300, 300, 100, 50), QColor(0, 128, 255));
    painter->save();
    painter->translate(300, 500);
    painter->scale(1, -1);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(18);
    painter->setFont(font);
    painter->drawText(QPointF(0, 0), QStringLiteral("Layered words"));
    painter->restore();
}

PDFComposer::Items layers(const std::shared_ptr<PDFSource> &source)
{
    return {std::make_shared<PDFComposerPageItem>(source, 0),
            std::make_shared<PDFComposerPainterLayer>(QRectF(0, 0, 595, 842), paintWordsAndShapes),
            std::make_shared<PDFComposerContentLayer>("0.1 0.2 0.3 0.4 k 100 100 50 50 re f")};
}

// Pages of text that inherit their resources and media box from the page
// tree, each with a link to the next page.
QByteArray linkedPagesInheritingResources(int pageCount)
{
    const QByteArray text = PDFFixtures::textPDF(pageCount);
    QPDF pdf;
    pdf.processMemoryFile("linked", text.constData(), size_t(text.size()));
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    tree.replaceKey("/Resources", pages.front().getKey("/Resources"));
    tree.replaceKey("/MediaBox", pages.front().getKey("/MediaBox"));
    for (size_t index = 0; index < pages.size(); ++index) {
        QPDFObjectHandle page = pages[index];
        page.removeKey("/Resources");
        page.removeKey("/MediaBox");
        QPDFObjectHandle link = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [0 0 100 100] >>");
        QPDFObjectHandle destination = QPDFObjectHandle::newArray();
        destination.appendItem(pages[(index + 1) % pages.size()]);
        destination.appendItem(QPDFObjectHandle::newName("/Fit"));
        link.replaceKey("/Dest", destination);
        page.replaceKey("/Annots", QPDFObjectHandle::newArray({pdf.makeIndirectObject(link)}));
    }
    return written(pdf);
}

} // namespace

// A placed page brings what it shows and nothing else: not its links, nor
// through them the other pages of its file, which a file imposing every
// page of a long document would otherwise hold all at once.
TEST(ComposerTest, PlacedPageTakesItsContentAndInheritedResourcesAlone)
{
    const auto source = PDFSource::fromData(linkedPagesInheritingResources(20));
    QPDF pdf;
    pdf.emptyPDF();
    PDFComposer composer(pdf);
    pdf.addPage(composer.makePage(QRectF(0, 0, 595, 842), {std::make_shared<PDFComposerPageItem>(source, 0)}), false);
    int pages = 0, links = 0;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        pages += object.isPageObject();
        links += object.isDictionary() && object.getKey("/Subtype").isNameAndEquals("/Link");
    }
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(links, 0);
    const QByteArray bytes = written(pdf);
    EXPECT_TRUE(ExternalPDFTools::text(bytes).contains(QStringLiteral("Page 1"))) << ExternalPDFTools::text(bytes).toStdString();
}

TEST(ComposerTest, ComposedPageKeepsVectorsTextAndDeviceCMYK)
{
    const auto source = PDFSource::fromData(PDFFixtures::textPDF(1));
    QPDF pdf;
    pdf.emptyPDF();
    PDFComposer composer(pdf);
    pdf.addPage(composer.makePage(QRectF(0, 0, 595, 842), layers(source)), false);
    const QByteArray bytes = written(pdf);

    EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0);
    const QString text = ExternalPDFTools::text(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Layered words"))) << text.toStdString();
    // The source had no image, and nothing was rasterised on the way.
    const QString images =
        ExternalPDFTools::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("%in")}, bytes)
            .output;
    EXPECT_EQ(images.trimmed().split(QLatin1Char('\n')).size(), 2) << images.toStdString();
    // The printer's colour reaches the file as device CMYK.
    EXPECT_TRUE(written(pdf, true).contains("0.1 0.2 0.3 0.4 k"));

    const QImage image = ExternalPDFTools::render(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 10, 10), QColor(Qt::black)); // the placed page's square
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 350, 325), QColor(0, 128, 255));
    const QColor cmyk = ExternalPDFTools::colorAt(image, 125, 125);
    EXPECT_LT(cmyk.blue(), cmyk.red()); // cyan 0.1, yellow 0.3: more blue taken away than red
}

TEST(ComposerTest, ComposingKeepsThePageAndItsOwnContentBetweenLayers)
{
    const auto source = PDFSource::fromData(PDFFixtures::textPDF(2));
    QPDF pdf;
    pdf.emptyPDF();
    PDFComposer composer(pdf);
    for (int index = 0; index < 2; ++index) {
        pdf.addPage(source->pageObject(index), false);
        QPDFObjectHandle page = pdf.getAllPages().back();
        // Under the content a grey ground, over it the words: the page's own
        // black square stays visible over the ground.
        composer.composePage(page,
                             {std::make_shared<PDFComposerPainterLayer>(
                                 QRectF(0, 0, 100, 100), [](QPainter *painter) {
                                     painter->fillRect(QRectF(0, 0, 100, 100), QColor(200, 200, 200));
                                 })},
                             {std::make_shared<PDFComposerPainterLayer>(QRectF(0, 0, 595, 842), paintWordsAndShapes)});
    }
    const QByteArray bytes = written(pdf);
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0);
    const QString text = ExternalPDFTools::text(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2")));
    EXPECT_EQ(text.count(QStringLiteral("Layered words")), 2);
    const QImage image = ExternalPDFTools::render(bytes, 2);
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 10, 10), QColor(Qt::black));
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 50, 50), QColor(200, 200, 200));
}

TEST(ComposerTest, PlacedPageFollowsItsTransformAndClip)
{
    const auto source = PDFSource::fromData(PDFFixtures::textPDF(1));
    QPDF pdf;
    pdf.emptyPDF();
    PDFComposer composer(pdf);
    // Half size, moved up by 400; clipped to the lower half of the placed page.
    const QTransform transform = QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(100, 400);
    pdf.addPage(composer.makePage(QRectF(0, 0, 595, 842),
                                  {std::make_shared<PDFComposerPageItem>(source, 0, transform,
                                                                         QRectF(100, 400, 297.5, 210))}),
                false);
    const QImage image = ExternalPDFTools::render(written(pdf));
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 104, 404), QColor(Qt::black));
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 4, 4), QColor(Qt::white));
}
