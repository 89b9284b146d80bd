#include "CorpusOutputChecks.h"
#include "ExportTestDocument.h"

#include "storage/export/PDFExporter.h"
#include "support/CorpusManifest.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>

namespace {

using CorpusManifest::Entry;

// The page ranges whose text is compared: the whole of a short document;
// the first, a middle and the last page of a long one, where reading every
// page costs more than it tells.
QList<std::pair<int, int>> comparedRanges(int pageCount)
{
    constexpr int readWhole = 100;
    if (pageCount <= readWhole)
        return {{1, pageCount}};
    const int middle = pageCount / 2;
    return {{1, 1}, {middle, middle}, {pageCount, pageCount}};
}

class ExportCorpus : public testing::TestWithParam<Entry>
{
};

// Every corpus file that opens goes out whole as a sound file with its pages
// and their text, and chosen pages go out with the text they had.
TEST_P(ExportCorpus, ExportsToASoundFileWithItsPagesAndText)
{
    const Entry &file = GetParam();
    const QByteArray original = readFile(TestEnvironment::corpusFile(file.file));
    ASSERT_FALSE(original.isEmpty());
    QString error;
    const auto opened = PDFDocument::makeWithData(original, &error);
    if (!opened)
        GTEST_SKIP() << "it does not open: " << error.toStdString();
    if (opened->isLocked() && !opened->unlockWithPassword(file.password))
        GTEST_SKIP() << "no password opens it";

    ExportTestDocument test(original);
    if (test.master().isLocked()) {
        ASSERT_TRUE(test.master().unlockWithPassword(file.password));
    }
    const int pages = test.master().pageCount();
    const PDFExporter exporter(test.document, test.master());
    ASSERT_TRUE(run(exporter.planDocument(test.path("whole.pdf"))).succeeded());
    const QByteArray whole = readFile(test.path("whole.pdf"));
    const QByteArray rewrite = qpdfRewrite(original, file.password);
    expectSoundFile(file, whole, rewrite);
    EXPECT_EQ(pageCountOf(whole), pages);
    for (const auto &[first, last] : comparedRanges(pages)) {
        SCOPED_TRACE(QStringLiteral("pages %1 to %2").arg(first).arg(last).toStdString());
        expectSameText(pagesText(whole, first, last), pagesText(original, first, last, file.password),
                       [&, first = first, last = last] { return pagesText(rewrite, first, last); });
    }

    const int last = std::min(pages, 3);
    QList<int> indexes;
    for (int index = 1; index < last; ++index)
        indexes.append(index);
    if (indexes.isEmpty())
        return;
    ASSERT_TRUE(run(exporter.planPages(indexes, test.path("pages.pdf"))).succeeded());
    const QByteArray chosen = readFile(test.path("pages.pdf"));
    expectSoundFile(file, chosen, rewrite);
    expectSameText(pagesText(chosen, 1, last - 1), pagesText(original, 2, last, file.password),
                   [&] { return pagesText(rewrite, 2, last); });
}

INSTANTIATE_TEST_SUITE_P(Corpus, ExportCorpus, testing::ValuesIn(CorpusManifest::entries()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ExportCorpus);

} // namespace
