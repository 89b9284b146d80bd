/*
 * Checks how exports name their files, without running an export. ExplodeNaming is filled field by
 * field, then asked for its files with a page count and two callbacks, one for a page's label and
 * one for its source's name. EvenOddNaming turns one chosen path into a pair. The folders are just
 * text in the expected strings.
 */
#include "storage/export/EvenOddNaming.h"
#include "storage/export/ExplodeNaming.h"

#include <gtest/gtest.h>

namespace {

struct ExplodeCase {
    const char *what;
    int pageCount, pagesPerFile;
    unsigned firstFileNumber;
    bool useSourceNames;
    QStringList labels; // by page; empty: numbers
    QStringList expected;
};

TEST(ExportExplodeNaming, NamesFollowTheGroupsPagesNumbersLabelsAndSources)
{
    // Stored in firstFileNumber in place of a number, this makes the names use page labels.
    const unsigned labels = ExplodeNaming::NamedByPageLabels;
    const QList<ExplodeCase> cases{
        {"by 4 from 1", 10, 4, 1, false, {}, {"/d/Book 1-4.pdf", "/d/Book 5-8.pdf", "/d/Book 9-10.pdf"}},
        {"by 4 from 11", 10, 4, 11, false, {}, {"/d/Book 11-14.pdf", "/d/Book 15-18.pdf", "/d/Book 19-20.pdf"}},
        {"by 1", 3, 1, 1, false, {}, {"/d/Book 1.pdf", "/d/Book 2.pdf", "/d/Book 3.pdf"}},
        {"last group of one", 5, 2, 1, false, {}, {"/d/Book 1-2.pdf", "/d/Book 3-4.pdf", "/d/Book 5.pdf"}},
        {"more per file than pages", 3, 8, 1, false, {}, {"/d/Book 1-3.pdf"}},
        {"labels by 2", 5, 2, labels, false, {"i", "ii", "iii", "1", "2"},
         {"/d/Book i-ii.pdf", "/d/Book iii-1.pdf", "/d/Book 2.pdf"}},
        {"repeated labels", 3, 1, labels, false, {"x", "x", "x"},
         {"/d/Book x.pdf", "/d/Book x (2).pdf", "/d/Book x (3).pdf"}},
        {"empty labels", 2, 1, labels, false, {"", ""}, {"/d/Book .pdf", "/d/Book  (2).pdf"}},
        {"slash in a label", 2, 1, labels, false, {"../a/b", "c"}, {"/d/Book ..-a-b.pdf", "/d/Book c.pdf"}},
        {"source names", 4, 2, 1, true, {}, {"/d/src0 1-2.pdf", "/d/src2 3-4.pdf"}},
    };
    for (const ExplodeCase &c : cases) {
        ExplodeNaming naming;
        naming.basePath = QStringLiteral("/d/Book.pdf");
        naming.pagesPerFile = c.pagesPerFile;
        naming.firstFileNumber = c.firstFileNumber;
        naming.useSourceNames = c.useSourceNames;
        // value() gives an empty string beyond the list, so rows without labels need no special
        // case. A file takes the source name of its first page: by 2, the second file starts at
        // index 2 and is named after src2.
        const QList<ExplodeNaming::File> files = naming.files(
            c.pageCount, [&](int index) { return c.labels.value(index); },
            [](int index) { return QStringLiteral("src%1").arg(index); });
        QStringList paths;
        // The groups must follow each other without gap or overlap: 10 pages by 4 start at 0, 4
        // and 8, and the sum ends at 10.
        int nextIndex = 0;
        for (const ExplodeNaming::File &file : files) {
            paths.append(file.path);
            EXPECT_EQ(file.firstIndex, nextIndex) << c.what;
            nextIndex += file.pageCount;
        }
        EXPECT_EQ(nextIndex, c.pageCount) << c.what;
        EXPECT_EQ(paths, c.expected) << c.what;
    }
}

// Both pages claim the source ../up. The slash becomes a dash, which keeps the path in /d, and the
// page number keeps the two names apart.
TEST(ExportExplodeNaming, SourceNamesThatRepeatStayDistinctAndStayInTheFolder)
{
    ExplodeNaming naming;
    naming.basePath = QStringLiteral("/d/Book");
    naming.useSourceNames = true;
    const QList<ExplodeNaming::File> files =
        naming.files(2, [](int) { return QString(); }, [](int) { return QStringLiteral("../up"); });
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].path, "/d/..-up 1.pdf");
    EXPECT_EQ(files[1].path, "/d/..-up 2.pdf");
}

// Zero pages per file gives an empty list, even for a document of four pages.
TEST(ExportExplodeNaming, NoFilesForFewerThanOnePagePerFile)
{
    ExplodeNaming naming;
    naming.basePath = QStringLiteral("/d/Book");
    naming.pagesPerFile = 0;
    EXPECT_TRUE(naming.files(4, [](int) { return QString(); }, [](int) { return QString(); }).isEmpty());
}

// A mark is dropped where it ends the file's name; in the last case it belongs to the folder and
// must stay.
TEST(ExportEvenOddNaming, TheChosenNameLosesAnEarlierMarkAndGetsBoth)
{
    const QList<std::pair<QString, QString>> cases{{"/d/Book.pdf", "/d/Book"},
                                                   {"/d/Book [Odd Pages].pdf", "/d/Book"},
                                                   {"/d/Book [Even Pages].pdf", "/d/Book"},
                                                   {"/d/Book", "/d/Book"},
                                                   {"/x [Odd Pages]/Book.pdf", "/x [Odd Pages]/Book"}};
    for (const auto &[chosen, stem] : cases) {
        const EvenOddNaming names = EvenOddNaming::forChosenPath(chosen);
        EXPECT_EQ(names.oddPath, stem + " [Odd Pages].pdf") << chosen.toStdString();
        EXPECT_EQ(names.evenPath, stem + " [Even Pages].pdf") << chosen.toStdString();
    }
}

} // namespace
