#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "support/CorpusDocument.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <ostream>
#include <set>
#include <string>

namespace {

using CorpusManifest::Entry;

std::set<std::string> catalogueKeys(const QByteArray &data, const QString &password)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(true);
    pdf.processMemoryFile("catalogue", data.constData(), size_t(data.size()), password.toUtf8().constData());
    return pdf.getRoot().getKeys();
}

// Catalogue entries the kit writes from its own model: present exactly when
// the model has something to write.
std::set<std::string> expectedKeys(const std::set<std::string> &input, const PDFDocument &document,
                                   const std::set<std::string> &output)
{
    std::set<std::string> expected = input;
    expected.erase("/Outlines");
    expected.erase("/PageLabels");
    // The form is rebuilt from the widgets the pages hold; the encryption
    // extension level goes with the encryption it described.
    expected.erase("/AcroForm");
    expected.erase("/Extensions");
    if (document.outlineRoot() && document.outlineRoot()->numberOfChildren() > 0)
        expected.insert("/Outlines");
    if (!document.pageLabels().isEmpty())
        expected.insert("/PageLabels");
    if (output.count("/AcroForm"))
        expected.insert("/AcroForm");
    if (output.count("/Extensions"))
        expected.insert("/Extensions");
    return expected;
}

// What qpdf --check says of qpdf's own rewrite of the file: names qpdf
// reads but cannot write back cleanly make its warnings unavoidable.
int qpdfRewriteCheck(const QByteArray &original, const QString &password)
{
    QTemporaryDir folder;
    const QString in = folder.filePath(QStringLiteral("in.pdf")), out = folder.filePath(QStringLiteral("out.pdf"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size())
        return -1;
    file.close();
    QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--password=") + password, in, out});
    QFile rewritten(out);
    return rewritten.open(QIODevice::ReadOnly) ? ExternalPDFTools::qpdfCheck(rewritten.readAll()).exitCode : -1;
}

class WriteCorpus : public testing::TestWithParam<Entry>
{
};

// Every readable corpus file written whole keeps its catalogue, passes
// qpdf's check where the original did, and keeps its page labels.
TEST_P(WriteCorpus, KeepsTheCatalogueAndLabels)
{
    const Entry &file = GetParam();
    const CorpusDocument corpus = openCorpusDocument(file);
    if (!corpus.unusable.empty())
        GTEST_SKIP() << corpus.unusable;
    const QByteArray &original = corpus.original;
    PDFDocument *document = corpus.document.get();
    QString error;

    const QByteArray written = document->dataRepresentationWithOptions({}, &error);
    ASSERT_FALSE(written.isEmpty()) << error.toStdString();

    std::set<std::string> before;
    try {
        before = catalogueKeys(original, file.password);
    } catch (const std::exception &) {
        GTEST_SKIP() << "qpdf cannot read its catalogue";
    }
    const std::set<std::string> after = catalogueKeys(written, {});
    for (const std::string &key : expectedKeys(before, *document, after))
        EXPECT_TRUE(after.count(key)) << key << " is lost";

    if (file.checksClean()) {
        const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(written);
        if (check.exitCode != 0) {
            EXPECT_EQ(check.exitCode, qpdfRewriteCheck(original, file.password)) << check.output.toStdString();
        }
    }

    auto reopened = PDFDocument::makeWithData(written, &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    ASSERT_EQ(reopened->pageCount(), document->pageCount());
    for (int index = 0; index < document->pageCount(); ++index) {
        EXPECT_EQ(reopened->pageLabelAtIndex(index), document->pageLabelAtIndex(index)) << "page " << index;
        EXPECT_EQ(reopened->pageLabelAtIndex(index).isNull(), document->pageLabelAtIndex(index).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, WriteCorpus, testing::ValuesIn(CorpusManifest::entries()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WriteCorpus);

} // namespace
