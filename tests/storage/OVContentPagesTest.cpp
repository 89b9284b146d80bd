/*
 * Splits text into page-sized pieces and turns texts and images into document pages, checking that
 * nothing is lost, repeated or misplaced. The pagination tests first measure the text with
 * lineBottoms() and derive the height of the page from it, so that they know how many lines must
 * fit without relying on fixed font sizes. The StorageContentPages tests then put such text on
 * sheets with margins, or make a page from an image file, and check its size, name, content and
 * colours.
 */
#include "storage/OVContentPages.h"
#include "storage/OVNewPages.h"
#include "storage/OVTextPagination.h"

#include "document/DocumentTestFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVTextBox.h"
#include "model/shapes/OVTextLayout.h"
#include "support/ExternalPDFTools.h"
#include "support/HeldOrvelDocument.h"
#include "support/TestFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// There is no line break after the last line, so 10 gives exactly ten paragraphs and the result
// can be compared with toPlainText().
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<QTextDocument> plainText(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    // The font is set explicitly so that text measured by lineBottoms() and text split into pages
    // start from the same one, whatever the application's default is.
    document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document->setPlainText(text);
    return document;
}

// The bottom of each laid-out line of text at width, from the top.
QList<double> lineBottoms(const QTextDocument &text, double width)
{
    // Laying out sets the width of a document, so it is done on a copy and the caller's text stays
    // as it was.
    const std::shared_ptr<QTextDocument> copy = OVCopyOfText(text);
    OVLayOutTextInPoints(*copy, width);
    QList<double> bottoms;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        // A line's y counts from the top of its own paragraph, so the paragraph's top is added. A
        // paragraph at 24 with a line at 12 that is 12 high gives a bottom of 48.
        const double top = copy->documentLayout()->blockBoundingRect(block).top();
        // A wrapped paragraph adds one entry for each of its lines on the page, not one for the
        // paragraph.
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            bottoms.append(top + block.layout()->lineAt(i).y() + block.layout()->lineAt(i).height());
    }
    return bottoms;
}

QStringList pageTexts(const QList<std::shared_ptr<QTextDocument>> &pages)
{
    QStringList texts;
    for (const auto &page : pages)
        texts.append(page->toPlainText());
    return texts;
}

bool sameColour(const QColor &drawn, const QColor &expected)
{
    // Drawing may shift a channel slightly, so a difference of 2 still passes: 253 matches 255,
    // 252 does not. Alpha is not compared.
    return std::abs(drawn.red() - expected.red()) <= 2 && std::abs(drawn.green() - expected.green()) <= 2 &&
           std::abs(drawn.blue() - expected.blue()) <= 2;
}

// Text pages go on sheets of size within the odd pages' margins.
void useSheet(DocumentSettingsContext &document, const QSizeF &size, const QRectF &oddMargins)
{
    document.settings().flags.setValue(OVPersistentFlag::SheetSizeFixed, 1);
    document.settings().sheetSize = size;
    // The rectangle holds four margins, not an area: 36 in each field leaves 540 by 720 of a 612
    // by 792 sheet.
    document.settings().sheetMarginsOdd = oddMargins;
    // The even margins are empty, so a page laid out by them would not get the bounds expected
    // from the odd ones.
    document.settings().sheetMarginsEven = QRectF();
}

class StorageContentPages : public ::testing::Test
{
protected:
    // Must stay declared before held, which is built from its defaults; members are initialised in
    // the order of their declaration.
    TestDefaults test;
    HeldOrvelDocument held{test.defaults};
};

} // namespace

TEST(StorageTextPagination, everyLineLandsOnExactlyOnePage)
{
    const auto text = plainText(numberedLines(10));
    const QList<double> bottoms = lineBottoms(*text, 300);
    ASSERT_EQ(bottoms.size(), 10);
    struct Case
    {
        const char *what;
        double roomHeight;
        QStringList pages;
    };
    // A room exactly four lines high takes 4, 4 and 2 lines. One that is 0.01 lower takes 3, 3, 3
    // and 1, as a line that does not fit whole moves to the next page. When not even one line
    // fits, each page still takes one, so the splitting always moves forward.
    const QList<Case> cases = {
        {"the fourth line ends exactly on the page's edge", bottoms[3],
         {numberedLines(4), QStringLiteral("Line 5\nLine 6\nLine 7\nLine 8"), QStringLiteral("Line 9\nLine 10")}},
        {"the fourth line crosses the edge by a hair", bottoms[3] - 0.01,
         {numberedLines(3), QStringLiteral("Line 4\nLine 5\nLine 6"), QStringLiteral("Line 7\nLine 8\nLine 9"),
          QStringLiteral("Line 10")}},
        {"all lines fit", bottoms[9], {numberedLines(10)}},
        {"no line fits: each gets a page of its own", bottoms[0] / 2,
         numberedLines(10).split(QLatin1Char('\n'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pageTexts(OVTextPagesForRoom(*text, QSizeF(300, c.roomHeight)).parts), c.pages);
    }
    // Empty text gives no page at all, not one empty page.
    EXPECT_TRUE(OVTextPagesForRoom(*plainText(QString()), QSizeF(300, 100)).parts.isEmpty());
}

TEST(StorageTextPagination, aParagraphWrappedAcrossAPageBreakContinuesWhereItStopped)
{
    QStringList words;
    for (int i = 0; i < 400; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    const QString paragraph = words.join(QLatin1Char(' '));
    const auto text = plainText(QStringLiteral("Heading\n") + paragraph);
    const QList<double> bottoms = lineBottoms(*text, 200);
    // The heading and the paragraph must fill more than one page of five lines, or there would be
    // no break to look at.
    ASSERT_GT(bottoms.size(), 8);

    // The bottom of the fifth line is the height of the room: the heading and four lines of the
    // paragraph on the first page.
    const QList<std::shared_ptr<QTextDocument>> pages = OVTextPagesForRoom(*text, QSizeF(200, bottoms[4])).parts;

    ASSERT_GT(pages.size(), 1);
    // The pages are joined with nothing between them, so the space at a break inside the paragraph
    // has to be kept on one of the two pages.
    EXPECT_EQ(pageTexts(pages).join(QString()), QStringLiteral("Heading\n") + paragraph)
        << "nothing lost, nothing repeated";
    for (const auto &page : pages)
        EXPECT_LE(lineBottoms(*page, 200).size(), 5);
}

// Long text is laid out a stretch at a time: pages made across the edges of
// those stretches are as full as pages of the whole text laid out at once.
TEST(StorageTextPagination, longTextFillsEveryPageAndLosesNothing)
{
    QStringList words;
    for (int i = 0; i < 6000; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    QStringList paragraphs;
    // Four paragraphs of 1500 words each, so that page breaks fall within paragraphs and near
    // their ends.
    for (int i = 0; i < 6000; i += 1500)
        paragraphs.append(words.mid(i, 1500).join(QLatin1Char(' ')));
    const QString whole = paragraphs.join(QLatin1Char('\n'));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QList<double> bottoms = lineBottoms(*plainText(whole), 200);
    // Room for exactly seven lines of the text as measured in one piece, which is the count
    // checked for each page below.
    const QSizeF room(200, bottoms[6]);
    // The same text goes through both ways of splitting, from a document and from a plain string
    // with a font, and must meet the same conditions.
    const struct {
        const char *what;
        OVTextPages pages;
    } cases[] = {
        {"rich text", OVTextPagesForRoom(*plainText(whole), room)},
        {"plain text", OVPlainTextPagesForRoom(whole, font, room)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.pages.parts.size(), 20);
        EXPECT_FALSE(c.pages.cut);
        // A page that ends with its paragraph leaves out the paragraph's end.
        EXPECT_EQ(pageTexts(c.pages.parts).join(QString()).remove(QLatin1Char('\n')),
                  QString(whole).remove(QLatin1Char('\n')))
            << "nothing lost, nothing repeated";
        // The last page is left out, as it may hold fewer than seven lines.
        for (qsizetype i = 0; i + 1 < c.pages.parts.size(); ++i)
            EXPECT_EQ(lineBottoms(*c.pages.parts[i], 200).size(), 7) << "page " << i;
    }
}

// However long the text, no more pages are made than the limit, and the
// result says text was left out: one paragraph of 5 MB, and 2 MB of empty
// lines (an empty line makes little text but a whole line of page).
TEST(StorageTextPagination, textBeyondThePageLimitIsLeftOutAndSaidToBe)
{
    QString line;
    // Whole phrases of 27 characters are added, so the line ends slightly above the mark, at
    // 5,000,022.
    while (line.size() < 5'000'000)
        line += QStringLiteral("lorem ipsum dolor sit amet ");
    const struct {
        const char *what;
        QString text;
    } cases[] = {
        {"a 5 MB line", line},
        {"2 MB of empty lines", QString(2'000'000, QLatin1Char('\n'))},
    };
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const OVTextPages pages = OVPlainTextPagesForRoom(c.text, font, QSizeF(468, 648));
        EXPECT_EQ(pages.parts.size(), OVMaxTextPages);
        EXPECT_TRUE(pages.cut);
        // What was kept must be the beginning of the text. Line breaks dropped between pages do
        // not disturb this: the first text has none, and the second consists of nothing else.
        EXPECT_TRUE(c.text.startsWith(pageTexts(pages.parts).join(QString())));
    }
}

// The callback allows the first two calls and refuses the third. A count of exactly 3 shows that
// it is not asked again, and pages already made by then are not handed out.
TEST(StorageTextPagination, cancellingLeavesNoPages)
{
    int told = 0;
    const OVTextPages pages = OVPlainTextPagesForRoom(numberedLines(2000), QFont(), QSizeF(300, 100),
                                                      [&told](double) { return ++told < 3; });
    EXPECT_EQ(told, 3);
    EXPECT_TRUE(pages.cancelled);
    EXPECT_TRUE(pages.parts.isEmpty());
}

TEST_F(StorageContentPages, textBecomesLockedFixedBoxesWithinTheOddMarginsOfEverySheet)
{
    const QList<double> bottoms = lineBottoms(*plainText(numberedLines(2000)), 540);
    // Counts the lines ending within 720, the height left between the margins. The bottoms rise
    // from line to line, so this is the number of lines that fit on the first page.
    const int linesPerPage = int(std::count_if(bottoms.begin(), bottoms.end(), [](double b) { return b <= 720; }));

    // One line, a page filled exactly, and one line more, which must open a second page.
    for (const auto &[lines, pageCount] : {std::pair{1, 1}, std::pair{linesPerPage, 1},
                                           std::pair{linesPerPage + 1, 2}}) {
        SCOPED_TRACE(lines);
        // A document for each count, so that the text goes into an empty master.
        HeldOrvelDocument each{test.defaults};
        useSheet(each.settings(), QSizeF(612, 792), QRectF(36, 36, 36, 36));
        EXPECT_EQ(OVContentPages::insertPagesFromAttributedString(each.pages(), each.settings(), each.imposition(),
                                                                  *plainText(numberedLines(lines)), 0)
                      .pageCount,
                  pageCount);
        ASSERT_EQ(each.pages().masterPDFDocument().pageCount(), pageCount);
        QStringList texts;
        for (int i = 0; i < pageCount; ++i) {
            const std::shared_ptr<OVPDFPage> page = each.pages().masterPDFDocument().orvelPageAtIndex(i);
            EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 612, 792));
            ASSERT_EQ(page->pageObjects().size(), 1);
            const auto box = std::dynamic_pointer_cast<OVTextBox>(page->pageObjects().front());
            ASSERT_TRUE(box);
            // The box takes the whole area within the margins, even when it holds a single line.
            EXPECT_EQ(box->bounds(), QRectF(36, 36, 540, 720));
            EXPECT_TRUE(box->fixedSize());
            EXPECT_TRUE(box->isLocked());
            texts.append(box->text().toPlainText());
        }
        // A page's text does not end with a line break, so the one between two pages is put back
        // here.
        EXPECT_EQ(texts.join(QLatin1Char('\n')), numberedLines(lines));
    }
}

TEST_F(StorageContentPages, marginsThatLeaveNoRoomInsertNothingAndSayWhy)
{
    // The side margins of 100 and 100 use up the whole width of 200. There is height left, but no
    // width to lay out a line in.
    useSheet(held.settings(), QSizeF(200, 200), QRectF(100, 10, 100, 10));
    const OVContentPages::TextInsertion inserted = OVContentPages::insertPagesFromAttributedString(
        held.pages(), held.settings(), held.imposition(), *plainText(QStringLiteral("x")), 0);
    EXPECT_EQ(inserted.pageCount, 0);
    EXPECT_EQ(held.pages().masterPDFDocument().pageCount(), 0);
    EXPECT_FALSE(inserted.errorMessage.isEmpty());
}

TEST_F(StorageContentPages, aScreenshotWithoutAResolutionBecomesAPageOfOnePointAPixel)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QTemporaryDir dir;
    // Both formats are tried, as each has its own way of storing a resolution that can be left
    // out.
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const QString path = writeTestFile(dir, QStringLiteral("Shot.") + QString::fromLatin1(format).toLower(),
                                           imageFileWithoutResolution(image, format));
        const std::shared_ptr<OVPDFPage> page = OVContentPages::createPageFromImageFile(held.settings(), path);
        ASSERT_TRUE(page);
        const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
        EXPECT_NEAR(media.width(), 200, 0.01);
        EXPECT_NEAR(media.height(), 100, 0.01);
    }
}

TEST_F(StorageContentPages, anImageBecomesAPageOfItsSizeOnThePaperColourNamedAfterItsFile)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // At 144 dots per inch two pixels make one point, so 200 by 100 pixels become 100 by 50
    // points. Dots per metre are whole numbers, here 5669, which gives about 100.005 points and
    // explains the tolerance below.
    image.setDotsPerMeterX(qRound(144 / 0.0254));
    image.setDotsPerMeterY(qRound(144 / 0.0254));
    // Only the left half is painted; the right half stays transparent for the paper colour to show
    // through.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            image.setPixelColor(x, y, Qt::blue);
    QTemporaryDir dir;
    // The name has two dots to show that just the last extension is taken off for the source name.
    const QString path = writeTestFile(dir, QStringLiteral("Scan.2024.png"), pngFileBytes(image));
    // Yellow differs from the white a renderer would show for an unpainted page.
    held.settings().settings().paperColor = QColor(255, 255, 0);

    const std::shared_ptr<OVPDFPage> page = OVContentPages::createPageFromImageFile(held.settings(), path);

    ASSERT_TRUE(page);
    EXPECT_EQ(page->sourceName(), QStringLiteral("Scan.2024"));
    const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
    EXPECT_NEAR(media.width(), 100, 0.01);
    EXPECT_NEAR(media.height(), 50, 0.01);
    // The page is put into a document of its own because rendering starts from the bytes of a
    // whole PDF.
    auto master = std::make_unique<OVPDFDocument>();
    master->insertPageAtIndex(page, 0);
    const QImage drawn = ExternalPDFTools::render(master->dataRepresentation());
    // On a page 100 wide, 25 lies in the blue half and 75 in the transparent one.
    EXPECT_TRUE(sameColour(ExternalPDFTools::colorAt(drawn, 25, 25), Qt::blue));
    EXPECT_TRUE(sameColour(ExternalPDFTools::colorAt(drawn, 75, 25), QColor(255, 255, 0)))
        << "transparent part shows the paper";

    QString reason;
    // A file that cannot be read as an image gives a null page, and the reason names the file so
    // that the user can tell which one it was.
    EXPECT_FALSE(OVContentPages::createPageFromImageFile(
        held.settings(), writeTestFile(dir, QStringLiteral("Broken.png"), "not an image"), &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("Broken.png")));
}
