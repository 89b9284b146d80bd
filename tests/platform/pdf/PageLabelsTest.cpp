/*
 * Checks that page labels are read from a PDF's /PageLabels entry, formatted in each numbering
 * style, gathered into ranges and written back unchanged. Small documents are built in memory,
 * opened through PDFDocument and compared page by page through labels(). The writing tests set
 * labels on a plain document, serialize it and open the bytes again, so what they compare has
 * passed through both the writer and the reader.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageLabels.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// nums is the inside of the /Nums array: the zero-based index of a range's first page, then that
// range's label dictionary, repeated in rising order.
QByteArray labelledPDF(const QByteArray &nums, int pages)
{
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [" + nums + "] >> >>"};
    QByteArray kids;
    // The catalog is object 1 and the page tree root object 2, so page 0 is object 3. The loop
    // below must append exactly as many page objects as are referenced here.
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(page + 3) + " 0 R ";
    objects.append("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages)
                   + " /MediaBox [0 0 200 200] >>");
    for (int page = 0; page < pages; ++page)
        objects.append("<< /Type /Page /Parent 2 0 R >>");
    return PDFFixtures::rawPDF(objects);
}

QStringList labels(const PDFDocument &document)
{
    QStringList result;
    for (int index = 0; index < document.pageCount(); ++index)
        result.append(document.pageAtIndex(index)->label());
    return result;
}

TEST(PageLabels, StylesPrefixesAndStartsAreRead)
{
    // A range runs until the next one starts. Without /St counting starts at 1, and without /S
    // only the prefix shows, as on page 6. Pages 2 and 3 give A-5 and A-6, and 49 in Roman
    // numerals is XLIX.
    auto document = PDFDocument::makeWithData(
        labelledPDF("0 << /S /r >> 2 << /S /D /St 5 /P (A-) >> 4 << /S /A >> 6 << /P (Cover) >> 7 << /S /R /St 49 >>"
                    " 8 << /S /a /St 27 >>",
                    9));
    ASSERT_TRUE(document);
    EXPECT_EQ(labels(*document),
              (QStringList{"i", "ii", "A-5", "A-6", "A", "B", "Cover", "XLIX", "aa"}));
}

TEST(PageLabels, NumbersInEachStyle)
{
    // Letters repeat instead of counting in base 26: 53 is two rounds of 26 plus 1, so the first
    // letter comes three times.
    const std::tuple<int, char, const char *> cases[] = {
        {1, 'D', "1"},     {1994, 'R', "MCMXCIV"}, {4, 'r', "iv"}, {26, 'A', "Z"},
        {27, 'A', "AA"},   {53, 'a', "aaa"},       {0, 'x', ""},
        // Past where numerals stay readable, decimal digits (no runaway strings).
        {4000, 'R', "4000"}, {2000000000, 'r', "2000000000"}, {261, 'a', "261"}};
    for (const auto &[number, style, expected] : cases)
        EXPECT_EQ(PDFPageLabels::formatNumber(number, QChar(style)), QString::fromLatin1(expected)) << number;
}

TEST(PageLabels, WithoutLabelsPagesAreNumberedAndLabelsAreWrittenBack)
{
    auto plain = PDFDocument::makeWithData(PDFFixtures::textPDF(3));
    ASSERT_TRUE(plain);
    EXPECT_EQ(labels(*plain), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(plain->pageAtIndex(0)->copy()->label(), QString()); // outside a document

    // Each range gives first page, style, prefix and start number, so pages 1 and 2 become p10 and
    // p11.
    plain->setPageLabels(PDFPageLabels({{0, QChar('r'), QString(), 1}, {1, QChar('D'), QStringLiteral("p"), 10}}));
    auto reopened = PDFDocument::makeWithData(plain->dataRepresentation());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(labels(*reopened), (QStringList{"i", "p10", "p11"}));
}

TEST(PageLabels, AnyLabelsAreWrittenAsFewRangesThatReadBackTheSame)
{
    // Plain page numbers need no range, as unlabelled pages count from 1 anyway. In the case with
    // "Cover", the ranges are the name, the two empty labels, 3 to 4, and 7, which breaks the
    // count.
    const struct {
        const char *name;
        QStringList labels;
        qsizetype ranges;
    } cases[] = {
        {"page numbers", {"1", "2", "3"}, 0},
        {"front matter then numbers", {"i", "ii", "iii", "1", "2"}, 2},
        {"a page gone from each part", {"ii", "iii", "2", "3"}, 2},
        {"prefixed numbers and letters", {"A-9", "A-10", "B", "C", "XL", "XLI"}, 3},
        {"names, empty labels and numbers the window counts", {"Cover", "", "", "3", "4", "7"}, 4},
        {"numbers that are no numbers", {"007", "1.5", "x1", "0"}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PDFPageLabels written = PDFPageLabels::forLabels(c.labels);
        EXPECT_EQ(written.ranges().size(), c.ranges);
        auto plain = PDFDocument::makeWithData(PDFFixtures::textPDF(int(c.labels.size())));
        ASSERT_TRUE(plain);
        plain->setPageLabels(written);
        auto reopened = PDFDocument::makeWithData(plain->dataRepresentation());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(labels(*reopened), c.labels);
    }
}

TEST(PageLabels, RealWorldLabelsAreRead)
{
    auto document = PDFDocument::makeWithURL(TestEnvironment::corpusFile("page-labels-11-pages.pdf"));
    ASSERT_TRUE(document);
    ASSERT_FALSE(document->pageLabels().isEmpty());
    // Every page has a label and they are not simply the page numbers.
    QStringList numbers;
    for (int index = 0; index < document->pageCount(); ++index)
        numbers.append(QString::number(index + 1));
    EXPECT_NE(labels(*document), numbers);
}

} // namespace
