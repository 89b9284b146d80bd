/*
 * Checks the text of a page and the place of its characters, in two ways. Most tests build a PDF
 * in memory, some with rotation and page boxes rewritten through qpdf, and ask the opened PDFPage
 * for its string and character bounds. The others construct PDFPageText directly from hand-made
 * words, which gives exact control over boxes, line ends and fonts. Positions are in PDF user
 * space, where y grows upward, so a QRectF's top() is its lowest edge on the page.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "support/TextPdfBuilder.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QTest>

#include <gtest/gtest.h>

namespace {

// QRectF takes a width and a height, while a PDF rectangle lists two corners. QRectF(-50, 20, 700,
// 760) therefore becomes [-50 20 650 780].
QPDFObjectHandle rectangleArray(const QRectF &rect)
{
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newReal(rect.left(), 2), QPDFObjectHandle::newReal(rect.top(), 2),
        QPDFObjectHandle::newReal(rect.right(), 2), QPDFObjectHandle::newReal(rect.bottom(), 2)});
}

// The bytes with every page's /Rotate and /MediaBox replaced, and its
// /CropBox when one is given.
QByteArray withPageGeometry(const QByteArray &bytes, int rotation, const QRectF &mediaBox,
                            const QRectF &cropBox = {})
{
    QPDF qpdf;
    // qpdf reads from this memory without copying it and resolves objects later, so bytes must
    // stay alive until the writer is done.
    qpdf.processMemoryFile("fixture", bytes.constData(), size_t(bytes.size()));
    for (QPDFObjectHandle page : qpdf.getAllPages()) {
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
        page.replaceKey("/MediaBox", rectangleArray(mediaBox));
        // A default QRectF is null, which leaves the page's own /CropBox, if it has one, as it
        // was.
        if (!cropBox.isNull())
            page.replaceKey("/CropBox", rectangleArray(cropBox));
    }
    // Memory output has to be chosen before write(), and the buffer can be fetched only after it.
    QPDFWriter writer(qpdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // This constructor copies the data, so the result outlives qpdf's buffer.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// The error text is reported with EXPECT because gtest's ASSERT macros return without a value and
// so can't be used in a function that returns one.
std::unique_ptr<PDFDocument> documentOf(const QByteArray &bytes)
{
    QString error;
    std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(bytes, &error);
    EXPECT_TRUE(document) << error.toStdString();
    return document;
}

const QStringList twoLines{"Hello world", "Second line here"};

// The page of twoLines, its first baseline at (72, 720), the next 20 points lower.
void expectTextAtItsPlace(const PDFPage &page)
{
    // An ASSERT, since the fixed indexes below mean nothing if the string differs.
    ASSERT_EQ(page.string(), "Hello world\nSecond line here");
    const QRectF h = page.characterBoundsAtIndex(0);
    EXPECT_NEAR(h.left(), 72, 0.5);
    EXPECT_LT(h.top(), 720);    // lowest y: the descent below the baseline
    EXPECT_GT(h.bottom(), 728); // highest y: the cap height above it
    EXPECT_LT(h.height(), 16);
    // "Hello world" takes indexes 0 to 10 and the newline 11, so 12 is the "S" of the second line.
    const QRectF s = page.characterBoundsAtIndex(12);
    EXPECT_NEAR(s.left(), 72, 0.5);
    EXPECT_NEAR(h.top() - s.top(), 20, 0.5);
    EXPECT_GT(page.characterBoundsAtIndex(1).left(), h.right() - 0.01);
}

} // namespace

TEST(PageText, StringJoinsWordsWithSpacesAndLinesWithNewlines)
{
    const auto document = documentOf(TextPdfBuilder::build({TextPdfBuilder::pageOfLines(twoLines)}));
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);

    EXPECT_EQ(page->string(), "Hello world\nSecond line here");
    EXPECT_EQ(page->numberOfCharacters(), page->string().size());
    const std::shared_ptr<const PDFPageText> text = page->textLayout();
    ASSERT_EQ(text->lines().size(), 2u);
    // The second line starts after the newline, at 12, and "Second line here" is 16 long. "Second
    // " takes 7 of these, which puts "line" at 19.
    EXPECT_EQ(text->lines()[1].range, (PDFTextRange{12, 16}));
    ASSERT_EQ(text->words().size(), 5u);
    EXPECT_EQ(text->words()[3], (PDFTextRange{19, 4})); // "line"
}

TEST(PageText, SeparatorsHaveTheBoundsOfTheirGapAndLineEnd)
{
    const auto document = documentOf(TextPdfBuilder::build({TextPdfBuilder::pageOfLines(twoLines)}));
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);

    // Indexes 4, 5 and 6 are the "o" of "Hello", the space and the "w". The space has no glyph box
    // to rely on here, so it is expected to fill exactly the gap between its neighbours.
    const QRectF o = page->characterBoundsAtIndex(4), space = page->characterBoundsAtIndex(5),
                 w = page->characterBoundsAtIndex(6);
    EXPECT_NEAR(space.left(), o.right(), 0.01);
    EXPECT_NEAR(space.right(), w.left(), 0.01);
    const QRectF d = page->characterBoundsAtIndex(10), newline = page->characterBoundsAtIndex(11);
    // A newline takes no width and sits at the right edge of the "d" before it.
    EXPECT_EQ(newline.width(), 0);
    EXPECT_NEAR(newline.left(), d.right(), 0.01);
    // One before the first index and one past the last both give an empty rectangle.
    EXPECT_EQ(page->characterBoundsAtIndex(-1), QRectF());
    EXPECT_EQ(page->characterBoundsAtIndex(page->numberOfCharacters()), QRectF());
}

// Text drawn with its baseline at (72, 720) in PDF user space stays there
// whatever the page's rotation, wherever its boxes lie, and whether or not
// anything else of the page was read before its text.
TEST(PageText, CharacterBoundsAreInUnrotatedUserSpace)
{
    const QByteArray plain = TextPdfBuilder::build({TextPdfBuilder::pageOfLines(twoLines)});
    // The boxes vary, but each contains both lines. The crop box, for one, spans x 10 to 510 and y
    // 300 to 770, around the baselines at 720 and 700.
    const struct {
        int rotation;
        QRectF mediaBox;
        QRectF cropBox;
    } cases[] = {
        {0, QRectF(0, 0, 612, 792), {}},
        {90, QRectF(0, 0, 612, 792), {}},
        {180, QRectF(0, 0, 612, 792), {}},
        {270, QRectF(0, 0, 612, 792), {}},
        {0, QRectF(-50, 20, 700, 760), {}},
        {90, QRectF(-50, 20, 700, 760), {}},
        {270, QRectF(30, -40, 600, 800), {}},
        {0, QRectF(-50, 20, 700, 760), QRectF(10, 300, 500, 470)},
        {90, QRectF(-50, 20, 700, 760), QRectF(10, 300, 500, 470)},
    };
    for (const auto &c : cases) {
        // Both orders are tried on a freshly opened document, so nothing read in one run can help
        // the other.
        for (const bool textFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " media box " << c.mediaBox.x() << ","
                                            << c.mediaBox.y() << " crop box " << c.cropBox.x() << ","
                                            << c.cropBox.y() << (textFirst ? " text first" : ""));
            const auto document = documentOf(withPageGeometry(plain, c.rotation, c.mediaBox, c.cropBox));
            const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
            if (!textFirst) {
                ASSERT_EQ(page->rotation(), c.rotation);
            }
            expectTextAtItsPlace(*page);
        }
    }
}

// The text is read by a worker of the find, which cannot ask for anything
// of the page tree, and placed all the same.
TEST(PageText, TextReadOnAWorkerIsPlacedAsOnTheMainThread)
{
    const QByteArray rotated =
        withPageGeometry(TextPdfBuilder::build({TextPdfBuilder::pageOfLines(twoLines)}), 90, QRectF(-50, 20, 700, 760));
    const auto document = documentOf(rotated);
    document->beginFindString("Second", {});
    // qWaitFor keeps the event loop running while it waits, up to 10 seconds, so the find can
    // report its end to this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isFinding(); }, 10000));
    expectTextAtItsPlace(*document->pageAtIndex(0));
}

TEST(PageText, PageWithoutTextIsEmpty)
{
    // A default Page has no lines, which still gives a valid page with a layout that can be asked.
    TextPdfBuilder::Page blank;
    const auto document = documentOf(TextPdfBuilder::build({blank}));
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    EXPECT_TRUE(page->string().isEmpty());
    EXPECT_EQ(page->numberOfCharacters(), 0);
    EXPECT_TRUE(page->textLayout()->lines().empty());
}

TEST(PageText, WordsWithoutTextStillEndTheirLines)
{
    PDFPageText::Word hello;
    hello.text = "Hello";
    for (int i = 0; i < 5; ++i)
        hello.characterBoxes.append(QRectF(5 * i, 0, 5, 10));
    // Only this empty word carries endsLine; "Hello" does not. Were words without text simply
    // skipped, "x" would join the first line. The empty word must not stretch the line's bounds
    // either, which stay at 5 characters of width 5, or 25.
    PDFPageText::Word empty;
    empty.endsLine = true;
    PDFPageText::Word next;
    next.text = "x";
    next.characterBoxes = {QRectF(0, -20, 5, 10)};
    const PDFPageText text({hello, empty, next});
    EXPECT_EQ(text.string(), "Hello\nx");
    ASSERT_EQ(text.lines().size(), 2u);
    EXPECT_EQ(text.lines()[0].bounds, QRectF(0, 0, 25, 10));
}

TEST(PageText, CharactersOutsideTheBasicPlaneShareTheirBox)
{
    // U+1D11E takes two UTF-16 units, so the string has 4 positions for 3 boxes. Boxes go by
    // character, not by unit: positions 1 and 2 share the second box and "b" at 3 gets the third.
    const QString clef = QString::fromUcs4(U"a\U0001D11Eb");
    PDFPageText::Word word;
    word.text = clef;
    word.characterBoxes = {QRectF(0, 0, 5, 10), QRectF(5, 0, 8, 10), QRectF(13, 0, 5, 10)};
    const PDFPageText text({word});
    ASSERT_EQ(text.length(), 4);
    EXPECT_EQ(text.characterBounds(1), QRectF(5, 0, 8, 10));
    EXPECT_EQ(text.characterBounds(2), QRectF(5, 0, 8, 10));
    EXPECT_EQ(text.characterBounds(3), QRectF(13, 0, 5, 10));
}

TEST(PageText, FontRunsFollowTheWordsFonts)
{
    std::vector<PDFPageText::Word> words;
    for (const QString text : {"Big", "small", "tail"}) {
        PDFPageText::Word word;
        word.text = text;
        // Words start 10 apart and are at most 5 wide, so their boxes never overlap.
        for (qsizetype i = 0; i < text.size(); ++i)
            word.characterBoxes.append(QRectF(10 * words.size() + i, 0, 1, 10));
        word.spaceAfter = true;
        words.push_back(word);
    }
    QStringList asked;
    // The callback gets the texts of the words and returns one font for each, in the same order.
    const PDFPageText text(words, [&asked](const QStringList &texts) {
        asked = texts;
        return std::vector<PDFTextFont>{{"Serif", 14}, {"Sans", 9}, {"Sans", 9}};
    });
    ASSERT_EQ(text.string(), "Big small tail");

    // The range covers indexes 2 to 11. "g" and its space form the first run; "small", its space
    // and "ta" merge into one run of 8, because both words have the same font.
    const auto runs = text.fontRuns({2, 10}); // "g small ta"
    EXPECT_EQ(asked, (QStringList{"Big", "small", "tail"}));
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], std::pair(PDFTextRange{2, 2}, PDFTextFont{"Serif", 14})); // the space goes with "Big"
    EXPECT_EQ(runs[1], std::pair(PDFTextRange{4, 8}, PDFTextFont{"Sans", 9}));
    // Without a font callback there are no runs at all.
    EXPECT_TRUE(PDFPageText(words).fontRuns({0, 3}).isEmpty());
}
