/*
 * Checks the saving of a document's text as UTF-16 plain text or RTF, chosen by the file
 * extension, and the RTF writer on its own. The first three tests go through TextExporter with a
 * document built from a PDF and look at the files, at the page text still held in memory
 * afterwards and at the failures reported. The last one feeds runs straight to RTFWriter and
 * compares the exact bytes.
 */
#include "ExportTestDocument.h"

#include "platform/pdf/PDFSelection.h"
#include "storage/export/RTFWriter.h"
#include "storage/export/TextExporter.h"

#include <QBuffer>

namespace {

// Expects little-endian UTF-16 and gives an empty string when the mark FF FE is absent. The mark
// is skipped and the rest is counted in two-byte units, so 10 bytes of data give 4 units.
QString fromUtf16WithByteOrderMark(const QByteArray &data)
{
    if (!data.startsWith("\xff\xfe"))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData() + 2), (data.size() - 2) / 2);
}

TEST(ExportText, RtfAndPlainTextHoldEveryPageAndOtherExtensionsAreRefused)
{
    ExportTestDocument test(2);
    for (const QString &name : QStringList{"a.txt", "b.TXT", "c.rtf", "d.RTF"}) {
        const ExportResult result = TextExporter::saveDocumentText(test.master(), test.path(name));
        ASSERT_TRUE(result.succeeded()) << name.toStdString() << result.errorMessage.toStdString();
        const QByteArray data = readFile(test.path(name));
        if (name.endsWith("txt", Qt::CaseInsensitive)) {
            const QString text = fromUtf16WithByteOrderMark(data);
            EXPECT_TRUE(text.contains("Page 1") && text.contains("Page 2")) << text.toStdString();
            // Written a page at a time, joined as the document's whole text is.
            EXPECT_EQ(text, test.master().selectionForEntireDocument()->string());
        } else {
            EXPECT_TRUE(data.startsWith("{\\rtf1")) << data.left(40).toStdString();
            EXPECT_TRUE(data.contains("Page 1") && data.contains("Page 2"));
        }
    }
    // Only the last extension counts, so "g.rtf.pdf" is refused although it contains "rtf".
    for (const QString &name : QStringList{"e.doc", "f", "g.rtf.pdf"}) {
        const ExportResult result = TextExporter::saveDocumentText(test.master(), test.path(name));
        EXPECT_FALSE(result.succeeded()) << name.toStdString();
        EXPECT_FALSE(result.errorMessage.isEmpty());
        EXPECT_FALSE(QFile::exists(test.path(name)));
    }
}

TEST(ExportText, LeavesNoPageTextHeldButWhatWasHeldBefore)
{
    for (const QString &name : {QStringLiteral("all.txt"), QStringLiteral("all.rtf")}) {
        SCOPED_TRACE(name.toStdString());
        ExportTestDocument test(3);
        // Keeping this page and reading its text first makes it the one page whose text is held
        // before the export. Its text must still be there afterwards, while pages 0 and 2 must
        // have given theirs up.
        const std::shared_ptr<PDFPage> read = test.master().pageAtIndex(1);
        const QString held = read->string();
        ASSERT_TRUE(TextExporter::saveDocumentText(test.master(), test.path(name)).succeeded());
        for (const int index : {0, 2}) {
            const std::shared_ptr<PDFPage> page = test.master().pageAtIndex(index);
            EXPECT_FALSE(page->knownString().has_value()) << index;
            EXPECT_FALSE(page->knownTextLayout()) << index;
        }
        EXPECT_EQ(read->knownString(), held);
    }
}

TEST(ExportText, ADocumentWithoutTextOrAnUnwritableFileIsReported)
{
    // One page with no content stream, so there is no text to save and no file may be left behind.
    const QByteArray blank = PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>",
                                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"});
    ExportTestDocument empty(blank);
    EXPECT_FALSE(TextExporter::saveDocumentText(empty.master(), empty.path("blank.txt")).succeeded());
    EXPECT_TRUE(empty.writtenNames().isEmpty());
    ExportTestDocument test(1);
    EXPECT_FALSE(TextExporter::saveDocumentText(test.master(), "/nonexistent/folder/out.rtf").succeeded());
}

TEST(ExportTextRTF, EscapesSpecialAndNonAsciiCharactersAndListsEachFontOnce)
{
    // The runs cover a subset prefix that has to go, so that "ABCDEF+Times-Roman" and
    // "Times-Roman" share one font entry, a size of 0, and a character beyond 16 bits.
    const QList<PDFTextRun> runs{{QStringLiteral("a{b}\\c\n"), {QStringLiteral("ABCDEF+Times-Roman"), 10.5}},
                                 {QStringLiteral("é€\U0001F600"), {QStringLiteral("Courier"), 0}},
                                 {QStringLiteral("z"), {QStringLiteral("Times-Roman"), 12}}};
    RTFWriter writer;
    for (const PDFTextRun &run : runs) {
        writer.startRun(run.font);
        writer.appendText(run.text);
    }
    QBuffer rtf;
    rtf.open(QIODevice::WriteOnly);
    writer.writeTo(rtf);
    EXPECT_EQ(rtf.data(),
              "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil Times-Roman;}{\\f1\\fnil Courier;}}\n"
              "\\f0\\fs21 a\\{b\\}\\\\c\\par\n"
              "\\f1\\fs24 \\u233?\\u8364?\\u-10179?\\u-8704?"
              "\\f0\\fs24 z}\n");
}

} // namespace
