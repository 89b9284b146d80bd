/*
 * Turns a fixed set of printer's marks into PDF operators and checks them at three levels. The
 * operator text is parsed and counted by qpdf, then compared under two decimal locales, and at
 * last composed into a page whose rendered pixels are probed. The same elements feed every test,
 * so the counts, the operator strings and the probe points all depend on their geometry.
 */
#include "OVPrinterMarksFixtures.h"
#include "model/pages/OVPrinterMarks.h"
#include "model/pages/OVPrinterMarksContentStream.h"
#include "platform/pdf/private/PDFComposer.h"
#include "support/DecimalLocale.h"
#include "support/ExternalPDFTools.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>

namespace {

// Cyan trim marks at fractional places, a registration mark on every plate
// with its cross knocked out, and an RGB colour bar.
OVPrinterMarkElements printersMarks()
{
    // The top left horizontal mark runs from 50.25 - 2.5 - 20 = 27.75 to 47.75 at y = 150. The
    // false leaves out the centre marks, which makes eight lines.
    OVPrinterMarkElements elements = OVPrinterMarks::finishingMarksForBounds(
        QRectF(50.25, 50, 100, 100), 2.5, 20, 20, QColor::fromCmykF(1, 0, 0, 0), false, 2);
    OVPrinterMarksSettings settings = largeRegistrationMarkSettings();
    settings.registrationMarkColor = QColor::fromCmykF(1, 1, 1, 1);
    for (const auto &element : OVPrinterMarks::registrationMarkCenteredOnPoint(QPointF(230, 230), settings))
        elements.push_back(element);
    elements.push_back(OVPrinterMarkSquare{QRectF(10, 250, 10, 10), QColor::fromRgbF(1, 0.5, 0)});
    return elements;
}

// Composes one page of 300 by 300 with the marks as its single layer and writes it to memory. The
// bytes are copied into the result because the writer's buffer is released on return.
QByteArray pdfShowing(const OVPrinterMarkElements &elements)
{
    QPDF pdf;
    pdf.emptyPDF();
    PDFComposer composer(pdf);
    pdf.addPage(composer.makePage(QRectF(0, 0, 300, 300), {OVPrinterMarksContentStream::layer(elements)}), false);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

class OperatorCounter : public QPDFObjectHandle::ParserCallbacks
{
public:
    std::map<std::string, int> counts;
    void handleObject(QPDFObjectHandle object) override
    {
        // Operands come through the same callback and are passed over, so the map holds operators
        // alone.
        if (object.isOperator())
            ++counts[object.getOperatorValue()];
    }
    void handleEOF() override {}
};

} // namespace

TEST(OVPrinterMarksContentStreamTest, OperatorsParseAndKeepDeviceCMYK)
{
    const QByteArray operators = OVPrinterMarksContentStream::operators(printersMarks());
    QPDF pdf;
    pdf.emptyPDF();
    OperatorCounter counter;
    // The stream is created in pdf so that parse warnings are recorded there, where the next check
    // looks for them.
    QPDFObjectHandle::parseContentStream(QPDFObjectHandle::newStream(&pdf, operators.toStdString()), &counter);
    EXPECT_FALSE(pdf.anyWarnings());
    // Eight marks, a crosshair and a knocked-out cross stroked; two circles
    // of four curves each; a filled circle and a bar cell.
    EXPECT_EQ(counter.counts["S"], 8 + 1 + 2 + 2);
    EXPECT_EQ(counter.counts["c"], 8);
    EXPECT_EQ(counter.counts["f"], 2);
    EXPECT_EQ(counter.counts["re"], 1);
    // As many K as S: every stroked piece sets its own colour. Of the two fills, the circle uses k
    // and the RGB bar cell rg.
    EXPECT_EQ(counter.counts["K"], 8 + 1 + 2 + 2);
    EXPECT_EQ(counter.counts["k"], 1);
    EXPECT_EQ(counter.counts["rg"], 1);

    EXPECT_TRUE(operators.contains("1 0 0 0 K\n2 w\n27.75 150 m 47.75 150 l S\n")) << operators.toStdString();
    EXPECT_TRUE(operators.contains("1 1 1 1 k\n")) << operators.toStdString();
    EXPECT_TRUE(operators.contains("0 0 0 0 K\n")) << operators.toStdString(); // the cross, white on every plate
    EXPECT_TRUE(operators.contains("1 0.5 0 rg\n10 250 10 10 re f\n")) << operators.toStdString();
}

TEST(OVPrinterMarksContentStreamTest, OperatorsDoNotFollowTheLocale)
{
    QByteArray withPoint, withComma;
    {
        // The braces end this locale before the next one begins, so each string is made under one
        // locale.
        DecimalLocale locale(DecimalLocale::Point);
        withPoint = OVPrinterMarksContentStream::operators(printersMarks());
    }
    {
        DecimalLocale locale(DecimalLocale::Comma);
        withComma = OVPrinterMarksContentStream::operators(printersMarks());
    }
    EXPECT_EQ(withComma, withPoint);
    EXPECT_FALSE(withComma.contains(','));
}

TEST(OVPrinterMarksContentStreamTest, ComposedPageShowsTheMarksInOtherReaders)
{
    const QByteArray pdf = pdfShowing(printersMarks());
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0) << ExternalPDFTools::qpdfCheck(pdf).output.toStdString();

    const QImage image = ExternalPDFTools::render(pdf);
    ASSERT_FALSE(image.isNull());
    // The probe lies on the mark from 27.75 to 47.75, which is 2 wide around y = 150. Bounds
    // replace an exact colour because readers convert CMYK to RGB in their own ways.
    const QColor cyan = ExternalPDFTools::colorAt(image, 37.5, 150.5);
    EXPECT_LT(cyan.red(), 64);
    EXPECT_GT(cyan.green(), 128);
    EXPECT_GT(cyan.blue(), 192);
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 49, 150.5), QColor(Qt::white)); // the gap
    // 6.5 off the centre both ways is about 9.2 away: inside the radius of 10 and clear of the
    // cross.
    EXPECT_LT(ExternalPDFTools::colorAt(image, 236.5, 236.5).lightness(), 40); // the inner circle
    EXPECT_GT(ExternalPDFTools::colorAt(image, 235.5, 230.5).lightness(), 215); // its cross
    const QColor orange = ExternalPDFTools::colorAt(image, 15, 255);
    EXPECT_GT(orange.red(), 240);
    EXPECT_LT(orange.blue(), 16);
}
