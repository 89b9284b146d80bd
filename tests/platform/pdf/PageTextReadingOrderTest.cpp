#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One line as a text engine reports it: words drawn from left to right, each
// character 10 points wide, a 5-point gap after each word.
std::vector<PDFPageText::Word> drawnLine(const QStringList &words, double baseline = 0)
{
    std::vector<PDFPageText::Word> line;
    double x = 0;
    for (const QString &text : words) {
        PDFPageText::Word word;
        word.text = text;
        for (qsizetype i = 0; i < text.size(); ++i, x += 10)
            word.characterBoxes.append(QRectF(x, baseline, 10, 12));
        word.spaceAfter = true;
        x += 5;
        line.push_back(word);
    }
    line.back().spaceAfter = false;
    line.back().endsLine = true;
    return line;
}

// Where each character of the words is drawn; the characters of a case are
// all different, so each names its box.
QHash<QChar, QRectF> drawnBoxes(const std::vector<PDFPageText::Word> &words)
{
    QHash<QChar, QRectF> boxes;
    for (const PDFPageText::Word &word : words) {
        for (qsizetype i = 0; i < word.text.size(); ++i)
            boxes.insert(word.text[i], word.characterBoxes[i]);
    }
    return boxes;
}

// The words and numbers of text line by line, without the bidi controls
// pdftotext writes, its spaces or its punctuation.
QList<QStringList> wordsByLine(const QString &text)
{
    static const QRegularExpression token(QStringLiteral("[\\p{L}\\p{M}]+|\\p{N}+"));
    QList<QStringList> lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QStringList words;
        for (const QRegularExpressionMatch &match : token.globalMatch(line))
            words.append(match.captured());
        if (!words.isEmpty())
            lines.append(words);
    }
    return lines;
}

QByteArray corpusBytes(const QString &name)
{
    QFile file(TestEnvironment::corpusFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdftotextPage(const QByteArray &pdf, int page)
{
    const QString number = QString::number(page + 1);
    const ExternalPDFTools::Result result = ExternalPDFTools::run(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("%in"),
                                      QStringLiteral("-")},
        pdf);
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return result.output;
}

} // namespace

// Lines given in the order they are drawn read in logical order, and every
// character keeps the box it is drawn in.
TEST(PageTextReadingOrder, LinesReadInLogicalOrderWithTheirCharactersBoxes)
{
    const struct {
        const char *name;
        QStringList drawn;
        QString read;
    } cases[] = {
        {"left to right stays", {"Help", "wor1d"}, "Help wor1d"},
        {"Hebrew reversed", {QStringLiteral("םלוע"), QStringLiteral("בט")}, QStringLiteral("טב עולם")},
        {"number inside Hebrew", {QStringLiteral("15"), QStringLiteral("ףיעס")}, QStringLiteral("סעיף 15")},
        {"Latin inside Hebrew", {QStringLiteral("ןמ"), QStringLiteral("abc"), QStringLiteral("דלי")}, QStringLiteral("ילד abc מן")},
        {"punctuation at the start of Hebrew", {QStringLiteral("?םלוכ"), QStringLiteral("הזש")}, QStringLiteral("שזה כולם?")},
        {"Hebrew inside a left-to-right line", {QStringLiteral("sea"), QStringLiteral("בוט"), QStringLiteral("now")}, QStringLiteral("sea טוב now")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PDFPageText::Word> words = drawnLine(c.drawn);
        const PDFPageText text(words);
        ASSERT_EQ(text.string(), c.read);
        const QHash<QChar, QRectF> boxes = drawnBoxes(words);
        for (int i = 0; i < text.length(); ++i) {
            if (boxes.contains(text.string()[i])) {
                EXPECT_EQ(text.characterBounds(i), boxes.value(text.string()[i])) << "character " << i;
            }
        }
        // Words are runs of the string, and the line covers them all.
        for (const PDFTextRange &word : text.words())
            EXPECT_FALSE(text.string().mid(word.location, word.length).contains(QLatin1Char(' ')));
        ASSERT_EQ(text.lines().size(), 1u);
        EXPECT_EQ(text.lines()[0].range, (PDFTextRange{0, text.length()}));
    }
}

TEST(PageTextReadingOrder, RightToLeftLinesEndAtTheirLeftAndTakeClicksFromTheRight)
{
    std::vector<PDFPageText::Word> words = drawnLine({QStringLiteral("םלוע"), QStringLiteral("בוט")}, 100);
    const std::vector<PDFPageText::Word> second = drawnLine({QStringLiteral("ןמ")}, 80);
    words.insert(words.end(), second.begin(), second.end());
    const PDFPageText text(words);
    ASSERT_EQ(text.string(), QStringLiteral("טוב עולם\nמן"));

    // The newline sits where the line's last character, its leftmost, starts.
    EXPECT_EQ(text.characterBounds(8), QRectF(0, 100, 0, 12));
    EXPECT_EQ(text.lineIndexForCharacter(8), 0);
    EXPECT_EQ(text.lineIndexForCharacter(9), 1);
    EXPECT_EQ(text.wordIndexForCharacter(4), 1);
    EXPECT_EQ(text.wordIndexForCharacter(3), -1);

    // "ט" is drawn rightmost, at 65..75: its right half comes before it.
    EXPECT_EQ(text.characterIndexNearestPoint(QPointF(73, 105)), 0);
    EXPECT_EQ(text.characterIndexNearestPoint(QPointF(67, 105)), 1);
    EXPECT_EQ(text.characterIndexNearestPoint(QPointF(200, 105)), 0);
    EXPECT_EQ(text.characterIndexNearestPoint(QPointF(-20, 105)), 8);
    EXPECT_EQ(text.wordRangeAtPoint(QPointF(20, 105)), (PDFTextRange{4, 4}));
    EXPECT_EQ(text.rangesInRect(QRectF(62, 100, 30, 5)), (QList<PDFTextRange>{{0, 2}}));
}

// Hebrew and Arabic pages of real files read as pdftotext reads them, word
// for word and line for line; the Arabic file's pages are rotated.
TEST(PageTextReadingOrder, CorpusPagesReadAsPdftotextReadsThem)
{
    const struct {
        const char *file;
        int pages;
    } files[] = {{"word365-hebrew-rtl.pdf", 1}, {"arabic-rtl-rotated-pages.pdf", 4}};
    for (const auto &file : files) {
        const QByteArray bytes = corpusBytes(QString::fromLatin1(file.file));
        ASSERT_FALSE(bytes.isEmpty()) << file.file;
        const std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(bytes);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->pageCount(), file.pages);
        for (int index = 0; index < file.pages; ++index) {
            SCOPED_TRACE(testing::Message() << file.file << " page " << index + 1);
            const QList<QStringList> expected = wordsByLine(pdftotextPage(bytes, index));
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(wordsByLine(document->pageAtIndex(index)->string()), expected);
        }
    }
}

TEST(PageTextReadingOrder, FindingAHebrewWordFindsItWhereItIsDrawn)
{
    const std::unique_ptr<PDFDocument> document =
        PDFDocument::makeWithData(corpusBytes(QStringLiteral("word365-hebrew-rtl.pdf")));
    ASSERT_TRUE(document);
    const QList<std::shared_ptr<PDFSelection>> found = document->findString(QStringLiteral("עולם"), {});
    ASSERT_EQ(found.size(), 1);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    EXPECT_EQ(found[0]->string(), QStringLiteral("עולם"));

    // pdftotext -bbox draws the word at x 467.8 to 492.3, y 72 to 85.3 from
    // the top of the 792-point page.
    const QRectF bounds = found[0]->boundsForPage(page.get());
    EXPECT_NEAR(bounds.left(), 467.8, 0.5);
    EXPECT_NEAR(bounds.right(), 492.3, 0.5);
    EXPECT_NEAR(bounds.bottom(), 792 - 72, 0.5);
    EXPECT_NEAR(bounds.top(), 792 - 85.3, 0.5);
    // Its first letter, ע, is drawn rightmost.
    const PDFTextRange match = found[0]->rangesOnPage(page.get()).first();
    EXPECT_NEAR(page->characterBoundsAtIndex(match.location).right(), 492.3, 0.5);
    EXPECT_LT(page->characterBoundsAtIndex(match.end() - 1).left(), 475);
}
