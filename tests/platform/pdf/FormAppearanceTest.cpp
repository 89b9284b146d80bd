#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

// A form that leaves its appearances for readers to make, as office suites
// write them: a text field holding "Alice" and a list box of three colours,
// each with an empty appearance stream; a form without fields besides.
QByteArray formLeavingAppearancesToReaders(const QByteArray &formEntries = "/NeedAppearances true")
{
    const QByteArray empty = "<< /Type /XObject /Subtype /Form /BBox [0 0 200 30] /Length 11 >>\n"
                             "stream\n/Tx BMC EMC\nendstream";
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 6 0 R] " + formEntries
            + " /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 8 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 6 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (First) /V (Alice) /DA (/Helv 14 Tf 0 g) "
        "/Rect [20 240 220 270] /F 4 /AP << /N 5 0 R >> >>",
        empty,
        "<< /Type /Annot /Subtype /Widget /FT /Ch /T (Colour) /V (Green) /Opt [(Red) (Green) (Blue)] "
        "/DA (/Helv 12 Tf 0 g) /Rect [20 100 220 160] /F 4 /AP << /N 7 0 R >> >>",
        empty,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    });
}

// Dark pixels inside rect of page space (y up) of a 72 dpi image.
int inkIn(const QImage &image, const QRectF &rect)
{
    int ink = 0;
    for (int y = int(rect.top()); y < int(rect.bottom()); ++y) {
        for (int x = int(rect.left()); x < int(rect.right()); ++x)
            ink += qGray(ExternalPDFTools::colorAt(image, x, y).rgb()) < 128;
    }
    return ink;
}

} // namespace

TEST(FormAppearance, FieldValuesLeftToReadersAreDrawnOnScreen)
{
    const auto document = PDFDocument::makeWithData(formLeavingAppearancesToReaders());
    ASSERT_TRUE(document);
    const QImage image =
        document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Media, 72).convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(inkIn(image, QRectF(20, 240, 200, 30)), 20) << "the text field's value";
    EXPECT_GT(inkIn(image, QRectF(20, 100, 200, 60)), 20) << "the list box's choices";
}

TEST(FormAppearance, WrittenFormKeepsItsValuesDrawnAndItsFieldlessForm)
{
    struct Case {
        const char *name;
        QByteArray formEntries;
        QStringList drawn; // words every reader shows
    };
    const Case cases[] = {
        {"leaves appearances to readers", "/NeedAppearances true", {"Alice", "Red", "Green", "Blue"}},
        {"has appearances of its own", "", {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const auto document = PDFDocument::makeWithData(formLeavingAppearancesToReaders(test.formEntries));
        ASSERT_TRUE(document);
        // Reading the annotations is what any edit of the page does first:
        // the file is no longer written as it was read.
        ASSERT_EQ(document->pageAtIndex(0)->annotations().size(), 2);
        const QByteArray written = document->dataRepresentation();
        ASSERT_FALSE(written.isEmpty());
        const QString text = ExternalPDFTools::text(written);
        for (const QString &word : test.drawn)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " missing from: " << text.toStdString();
        const bool asks = ExternalPDFTools::run(QStringLiteral("qpdf"),
                                                {QStringLiteral("--json-key=acroform"), QStringLiteral("--json"),
                                                 QStringLiteral("%in")},
                                                written)
                              .output.contains(QStringLiteral("\"needappearances\": true"));
        EXPECT_EQ(asks, !test.formEntries.isEmpty());
    }
}

TEST(FormAppearance, FormWithoutFieldsIsWrittenWithItsResources)
{
    // A form whose fields are all gone, as many files carry one: its
    // resources may still be what annotations name.
    const auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] /DA (/Helv 0 Tf 0 g) "
        "/DR << /Font << /Helv 4 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    }));
    ASSERT_TRUE(document);
    document->pageAtIndex(0)->setRotation(90);
    const QString json = ExternalPDFTools::run(QStringLiteral("qpdf"),
                                               {QStringLiteral("--json-key=acroform"), QStringLiteral("--json"),
                                                QStringLiteral("%in")},
                                               document->dataRepresentation())
                             .output;
    EXPECT_TRUE(json.contains(QStringLiteral("\"hasacroform\": true"))) << json.toStdString();
}
