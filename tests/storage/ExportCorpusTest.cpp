#include "CorpusOutputChecks.h"
#include "ExportTestDocument.h"

#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "storage/export/PDFExporter.h"
#include "support/CorpusDocument.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>

#include <QRegularExpression>

#include <functional>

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
    const CorpusDocument corpus = openCorpusDocument(file);
    if (!corpus.unusable.empty())
        GTEST_SKIP() << corpus.unusable;
    const QByteArray &original = corpus.original;

    ExportTestDocument test(original);
    if (test.master().isLocked()) {
        ASSERT_TRUE(test.master().unlockWithPassword(file.password));
    }
    const int pages = test.master().pageCount();
    const PDFExporter exporter(test.held.settings(), test.master());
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

class ExportCorpusForms : public testing::TestWithParam<Entry>
{
};

// The words of the values of the document's text and choice fields.
QStringList fieldValueWords(const OVPDFDocument &document)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList words;
    for (int index = 0; index < document.pageCount(); ++index) {
        for (const auto &annotation : document.pageAtIndex(index)->annotations()) {
            QString value;
            if (annotation->kind() == PDFAnnotation::Kind::TextWidget)
                value = static_cast<const PDFAnnotationTextWidget &>(*annotation).stringValue();
            else if (annotation->kind() == PDFAnnotation::Kind::ChoiceWidget)
                value = static_cast<const PDFAnnotationChoiceWidget &>(*annotation).stringValue();
            words += value.split(space, Qt::SkipEmptyParts);
        }
    }
    return words;
}

// Every corpus form, edited and exported, shows the values of its fields
// that other readers showed in the original.
TEST_P(ExportCorpusForms, KeepsTheFieldValuesDrawn)
{
    const Entry &file = GetParam();
    const QByteArray original = readFile(TestEnvironment::corpusFile(file.file));
    ASSERT_FALSE(original.isEmpty());
    ExportTestDocument test(original);
    if (test.master().isLocked()) {
        ASSERT_TRUE(test.master().unlockWithPassword(file.password));
    }
    const auto first = test.master().orvelPageAtIndex(0);
    first->addShape(std::make_shared<OVRectangle>(first.get(), QRectF(10, 10, 20, 20)));
    const QStringList values = fieldValueWords(test.master());
    ASSERT_TRUE(run(PDFExporter(test.held.settings(), test.master()).planDocument(test.path("form.pdf"))).succeeded());
    const QString before = pagesText(original, 1, 0, file.password).output;
    const QString after = pagesText(readFile(test.path("form.pdf"))).output;
    for (const QString &word : values) {
        if (before.contains(word)) {
            EXPECT_TRUE(after.contains(word)) << word.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ExportCorpusForms, testing::ValuesIn(CorpusManifest::withForms()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ExportCorpusForms);

} // namespace
