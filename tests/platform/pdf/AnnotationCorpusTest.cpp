/*
 * Takes annotated corpus files through PDFDocument and back to bytes, and checks that the
 * annotations survive. qpdf counts the subtypes in the original and in the written file without
 * help from the model, whose own total must agree. Both versions of the first page are then drawn
 * by an outside tool and compared pixel by pixel, the original being decrypted first because that
 * renderer is given no password.
 */
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/CorpusManifest.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>

namespace {

using CorpusManifest::Entry;

// How many annotations of each subtype the pages hold, over the whole file.
std::map<std::string, int> subtypeCounts(const QByteArray &pdf, const QByteArray &password)
{
    QPDF reader;
    reader.setSuppressWarnings(true);
    reader.setAttemptRecovery(true);
    reader.processMemoryFile("file", pdf.constData(), size_t(pdf.size()), password.constData());
    std::map<std::string, int> counts;
    for (QPDFObjectHandle page : reader.getAllPages()) {
        QPDFObjectHandle annots = page.getKey("/Annots");
        // An entry listed on two pages, or twice on one, counts each time. A page without an
        // /Annots array adds nothing, and entries that are no dictionary or have no subtype name
        // are passed over.
        for (int index = 0; annots.isArray() && index < annots.getArrayNItems(); ++index) {
            QPDFObjectHandle annotation = annots.getArrayItem(index);
            if (annotation.isDictionary() && annotation.getKey("/Subtype").isName())
                ++counts[annotation.getKey("/Subtype").getName()];
        }
    }
    return counts;
}

// The file without its encryption, for tools that are given no password.
QByteArray decrypted(const QByteArray &pdf, const QString &password)
{
    if (password.isEmpty() && !pdf.contains("/Encrypt"))
        return pdf;
    QPDF reader;
    reader.setSuppressWarnings(true);
    reader.processMemoryFile("file", pdf.constData(), size_t(pdf.size()), password.toUtf8().constData());
    QPDFWriter writer(reader);
    writer.setOutputMemory();
    // QPDFWriter keeps the source's encryption unless told otherwise, and this has to be settled
    // before write(). The buffer is complete only afterwards; the QByteArray copies its bytes, so
    // the result outlives it.
    writer.setPreserveEncryption(false);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Mean difference of the channels, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Both images must have the same size, since a's bounds also index b. The sum is shared among
    // three channels: red off by 30 on every pixel gives 10. max() keeps an empty image from
    // dividing by zero.
    return sum / (3.0 * std::max(1, a.width() * a.height()));
}

class AnnotationCorpusTest : public ::testing::TestWithParam<Entry>
{
};

TEST_P(AnnotationCorpusTest, KeepsTheAnnotationsThroughTheModel)
{
    const Entry &entry = GetParam();
    QFile file(TestEnvironment::corpusFile(entry.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    auto document = PDFDocument::makeWithData(original);
    ASSERT_TRUE(document);
    if (document->isLocked()) {
        ASSERT_TRUE(document->unlockWithPassword(entry.password));
    }
    int modelled = 0;
    for (int index = 0; index < document->pageCount(); ++index)
        modelled += int(document->pageAtIndex(index)->annotations().size());
    const QByteArray written = document->dataRepresentation();
    ASSERT_FALSE(written.isEmpty());
    const auto before = subtypeCounts(original, entry.password.toUtf8());
    int total = 0;
    for (const auto &[subtype, count] : before)
        total += count;
    EXPECT_EQ(modelled, total);
    EXPECT_EQ(subtypeCounts(written, {}), before);
    if (entry.checksClean()) {
        const auto check = ExternalPDFTools::qpdfCheck(written);
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    }
    // Unchanged annotations look as they did: another reader draws the
    // first page as before.
    const QImage was = ExternalPDFTools::render(decrypted(original, entry.password), 1, 36);
    const QImage is = ExternalPDFTools::render(written, 1, 36);
    ASSERT_FALSE(was.isNull());
    ASSERT_FALSE(is.isNull());
    ASSERT_EQ(was.size(), is.size());
    // The limit is tight: one pixel in a hundred turned from white to black already gives 2.55.
    EXPECT_LT(meanDifference(was, is), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, AnnotationCorpusTest, ::testing::ValuesIn(CorpusManifest::annotated()),
                         [](const ::testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });

} // namespace
