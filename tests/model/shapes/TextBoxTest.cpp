/*
 * Checks a text box shape through its public interface: archiving, measuring, undoable changes,
 * copying and drawing. Small helpers build the styled or plain documents that go in and read the
 * character formats that come out. Tests that measure or undo put the box on a fake page, which
 * supplies the page limits and the undo manager. Drawing tests send the box through a PDF writer
 * and then inspect the file with external tools, so they judge the finished output and not the
 * painter calls. Apart from the archive registry, which is filled once per process, each test
 * builds its own state.
 */
#include "FakeShapeDocument.h"
#include "support/ExternalPDFTools.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The font is set explicitly so that measured sizes do not hang on the application's default font.
// QTextCursor turns each "\n" in the text into a new block, which is how the tests get several
// lines.
std::unique_ptr<QTextDocument> plainDocument(const QString &text, int pointSize = 12)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("DejaVu Sans"), pointSize));
    cursor.insertText(text, format);
    return document;
}

// "Red" in red bold, then " plain".
std::unique_ptr<QTextDocument> styledDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Red"), red);
    // The empty format is passed on purpose: without it the cursor would go on with the red bold
    // format of the text just inserted.
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
    return document;
}

// Gives the format of the character at a zero-based index. A cursor's charFormat() describes the
// character before it, hence the step of one: index 5 of "Red plain" puts the cursor at 6 and
// reads the "l". The const_cast is there because QTextCursor takes a mutable document; nothing is
// changed through it.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Archives the box and reads it back as the base class OVShape, then casts down. The result is
// null if decoding fails or yields some other kind of shape, so callers assert on it first.
std::shared_ptr<OVTextBox> roundTrip(const std::shared_ptr<OVTextBox> &box)
{
    static ArchiveClassRegistry registry;
    // The comma expression makes the registration the initialiser of a static, so it runs on the
    // first call and is not repeated. The registry has to be declared before it.
    static const bool registered = (OVRegisterShapeArchiveClasses(registry), true);
    Q_UNUSED(registered);
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(box);
    return std::dynamic_pointer_cast<OVTextBox>(
        KeyedUnarchiver::unarchiveObjectOfClassWithData<OVShape>(data, registry));
}

TEST(TextBoxArchive, KeepsStyledTextSizingAndTheShapesFields)
{
    // Both values are tried because a new box is fixed: with true alone, a flag lost in the
    // archive would go unnoticed.
    for (const bool fixed : {true, false}) {
        auto box = std::make_shared<OVTextBox>(nullptr, QRectF(20, 30, 150, 40), *styledDocument());
        box->setFixedSize(fixed);
        box->setOpacity(0.5f);
        box->setStrokeStyle(2);
        // 15 and 0.5 are exact in a float, so the decoded values can be compared without a
        // tolerance.
        box->setRotation(15);
        const auto decoded = roundTrip(box);
        ASSERT_TRUE(decoded) << fixed;
        EXPECT_EQ(decoded->text().toPlainText(), QStringLiteral("Red plain"));
        EXPECT_EQ(formatAt(decoded->text(), 0).foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(formatAt(decoded->text(), 0).fontWeight(), QFont::Bold);
        // Index 5 lies in the second run. Checking it as well as index 0 shows that the border
        // between the two runs survived, and not just one format for the whole text.
        EXPECT_NE(formatAt(decoded->text(), 5).fontWeight(), QFont::Bold);
        EXPECT_EQ(decoded->fixedSize(), fixed);
        EXPECT_EQ(decoded->bounds(), box->bounds());
        EXPECT_EQ(decoded->opacity(), 0.5f);
        EXPECT_EQ(decoded->strokeStyle(), 2u);
        EXPECT_EQ(decoded->rotation(), 15.0f);
    }
}

TEST(TextBoxArchive, NewBoxHasNoBorderAndNoBacking)
{
    const OVTextBox box(nullptr, QRectF(0, 0, 10, 10), *plainDocument(QStringLiteral("x")));
    EXPECT_EQ(box.strokeStyle(), 0u);
    EXPECT_EQ(box.opacity(), 0.0f);
    EXPECT_TRUE(box.fixedSize());
}

TEST(TextBoxMeasure, RequiredSizeFollowsTheText)
{
    FakeShapeDocument page;
    // Measures a throwaway box whose text is set in 12 points. The limit of a million points each
    // way is far beyond the page, so the argument itself never constrains the result.
    const auto sizeOf = [&page](const QString &text) {
        return OVTextBox(&page, QRectF(100, 700, 10, 10), *plainDocument(text)).requiredSize(QSizeF(1e6, 1e6));
    };
    // Empty text still measures one point each way, so a box fitted to it does not collapse to
    // nothing.
    EXPECT_EQ(sizeOf(QString()), QSizeF(1, 1));
    const QSizeF one = sizeOf(QStringLiteral("Word"));
    const QSizeF longer = sizeOf(QStringLiteral("Word Word Word"));
    const QSizeF threeLines = sizeOf(QStringLiteral("Word\nWord\nWord"));
    EXPECT_GT(one.height(), 10);
    EXPECT_LT(one.height(), 20);
    // Three words and two spaces must come to more than three single words; 2.5 leaves slack for
    // the room around the text, which is counted once in either width.
    EXPECT_GT(longer.width(), 2.5 * one.width());
    EXPECT_DOUBLE_EQ(longer.height(), one.height());
    EXPECT_NEAR(threeLines.height(), 3 * one.height(), 0.5);
    EXPECT_DOUBLE_EQ(threeLines.width(), one.width());
}

TEST(TextBoxMeasure, ThePageEdgeWrapsTheTextAndLimitsItsHeight)
{
    FakeShapeDocument page; // crop box (10, 10, 592, 772)
    const QString text = QStringLiteral("Word ").repeated(40);
    // The crop box ends at x = 10 + 592 = 602, so a box starting at 500 has 102 points of width
    // left. The forty words have to wrap within that, which makes the text taller than 100 points.
    OVTextBox nearRightEdge(&page, QRectF(500, 700, 10, 10), *plainDocument(text));
    const QSizeF wrapped = nearRightEdge.requiredSize(QSizeF(1e6, 1e6));
    EXPECT_LE(wrapped.width(), 102);
    EXPECT_GT(wrapped.height(), 100);
    // Room down to the page's bottom edge only.
    OVTextBox nearBottom(&page, QRectF(500, 10, 10, 30), *plainDocument(text));
    // The box spans y from 10 to 40 and text runs down from its top edge. The crop box starts at
    // 10, so 30 points remain however much text there is.
    EXPECT_LE(nearBottom.requiredSize(QSizeF(1e6, 1e6)).height(), 30);
}

TEST(TextBoxMeasure, NaturalSizeKeepsTheBottomLeftCorner)
{
    FakeShapeDocument page;
    OVTextBox box(&page, QRectF(100, 600, 300, 200), *plainDocument(QStringLiteral("Short")));
    box.makeNaturalSize();
    // With y up, QRectF's topLeft() holds the smallest y and is therefore the lower left corner on
    // the page. That corner stays put while the box shrinks from 300 × 200.
    EXPECT_EQ(box.bounds().topLeft(), QPointF(100, 600));
    EXPECT_EQ(box.bounds().size(), box.requiredSize(QSizeF(1e6, 1e6)));
}

TEST(TextBoxChanges, SetFontLeavesOneFontAndNoColourAndUndoes)
{
    FakeShapeDocument page;
    auto box = std::make_shared<OVTextBox>(&page, QRectF(100, 600, 300, 50), *styledDocument());
    const QFont font(QStringLiteral("DejaVu Serif"), 20);
    page.step(QStringLiteral("Set font"), [&] { box->undoableSetFont(font); });
    // One index in the red bold run and one in the plain run: both must end up with the same font
    // and with no foreground brush at all, not merely a black one.
    for (const int position : {0, 5}) {
        EXPECT_EQ(formatAt(box->text(), position).font().family(), font.family());
        EXPECT_EQ(formatAt(box->text(), position).font().pointSizeF(), 20);
        EXPECT_FALSE(formatAt(box->text(), position).hasProperty(QTextFormat::ForegroundBrush));
    }
    page.undo.undo();
    // A single undo has to bring back the character formats, not just the plain text.
    EXPECT_EQ(formatAt(box->text(), 0).foreground().color(), QColor(255, 0, 0));
}

TEST(TextBoxChanges, SettingTextRefitsASelfSizingBoxUndoably)
{
    FakeShapeDocument page;
    auto box = std::make_shared<OVTextBox>(&page, QRectF(100, 600, 10, 10), *plainDocument(QStringLiteral("A")));
    box->setFixedSize(false);
    // The box starts at an arbitrary 10 × 10. Fitting it to its one line first gives a meaningful
    // height to compare with, and bounds that the undo must restore exactly.
    box->makeNaturalSize();
    const QRectF before = box->bounds();
    page.step(QStringLiteral("Set text"), [&] { box->undoableSetText(*plainDocument(QStringLiteral("A\nB\nC"))); });
    EXPECT_GT(box->bounds().height(), 2.5 * before.height());
    // Text and bounds changed within one step, so one undo must put both back.
    page.undo.undo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(box->bounds(), before);
}

// A box follows the undo and redo of its own document: no box, made or
// read, wakes at every step of every other document.
TEST(TextBoxChanges, ABoxIsToldOfTheUndoOfItsOwnDocumentOnly)
{
    FakeShapeDocument page;
    UndoManager elsewhere;
    // Both boxes are held in variables until the end of the test so that they are alive while the
    // notification center is asked about observers.
    const auto made = std::make_shared<OVTextBox>(&page, QRectF(100, 600, 300, 50), *plainDocument(QStringLiteral("A")));
    const auto read = roundTrip(made);
    ASSERT_TRUE(read);
    const NotificationCenter &center = NotificationCenter::defaultCenter();
    for (const QString &name : {UndoManager::didUndoChangeNotification, UndoManager::didRedoChangeNotification}) {
        // Observation is asked for by name and sender together, so the same notification can be
        // observed for one undo manager and not for the other.
        EXPECT_TRUE(center.isObserved(name, &page.undo)) << name.toStdString();
        EXPECT_FALSE(center.isObserved(name, &elsewhere)) << name.toStdString();
    }
}

TEST(TextBoxChanges, CopyKeepsTextSizingAndCallout)
{
    FakeShapeDocument page;
    OVTextBox box(&page, QRectF(100, 600, 100, 30), *styledDocument());
    box.setFixedSize(false);
    box.setHasCallout(true);
    box.setupCallout();
    const auto copy = std::dynamic_pointer_cast<OVTextBox>(box.copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text().toPlainText(), box.text().toPlainText());
    // Equal text with different addresses: the copy has a document object of its own and does not
    // share the original's.
    EXPECT_NE(&copy->text(), &box.text());
    EXPECT_FALSE(copy->fixedSize());
    EXPECT_TRUE(copy->hasCallout());
}

// The box drawn into a PDF page as the page's layers are: user space, y up.
QByteArray pdfWithBox(const OVTextBox &box)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so box coordinates and page coordinates
    // agree. Zero margins keep the origin at the corner of the sheet.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.translate(0, 792);
    painter.scale(1, -1);
    box.drawWithBox(&painter, PDFDisplayBox::Media);
    // Ending the painter completes the PDF; the buffer must not be read before that.
    painter.end();
    return buffer.data();
}

TEST(TextBoxDrawing, PDFOutputKeepsTextAsTextWithEmbeddedFonts)
{
    FakeShapeDocument page;
    OVTextBox box(&page, QRectF(100, 600, 300, 60), *plainDocument(QStringLiteral("Orvel box text\nsecond line"), 18));
    const QByteArray pdf = pdfWithBox(box);

    const QString text = ExternalPDFTools::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Orvel box text"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("second line"))) << qPrintable(text);

    const ExternalPDFTools::Result fonts = ExternalPDFTools::run(QStringLiteral("pdffonts"), {QStringLiteral("%in")}, pdf);
    ASSERT_EQ(fonts.exitCode, 0) << qPrintable(fonts.output);
    // pdffonts prints two header lines before its table, and these are dropped.
    const QStringList lines = fonts.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty()) << qPrintable(fonts.output);
    for (const QString &line : lines) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5) << qPrintable(line);
        // The embedded column is found from the right, since a type such as "CID TrueType"
        // contains spaces. The last five columns are emb, sub, uni and the two numbers of the
        // object ID, so emb is at size - 5.
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << qPrintable(line);
    }
}

TEST(TextBoxDrawing, TextStandsUprightFromTheTopEdgeInsideTheFrame)
{
    FakeShapeDocument page;
    // Four lines at 18 points need at least 72 points of height and the frame has 60, so the text
    // overflows unless it is clipped. That is what gives the count of dark pixels outside its
    // meaning.
    OVTextBox box(&page, QRectF(100, 600, 300, 60), *plainDocument(QStringLiteral("Orvel\nOrvel\nOrvel\nOrvel"), 18));
    const QImage image = ExternalPDFTools::render(pdfWithBox(box));
    int inTopLine = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            // The pixel's centre in page coordinates: row 140 becomes y = 792 - 140 - 0.5 = 651.5,
            // which falls in the top strip from 636 to 660.
            const QPointF point(x + 0.5, 792 - y - 0.5);
            if (QRectF(100, 636, 300, 24).contains(point))
                ++inTopLine;
            else if (!QRectF(100, 600, 300, 60).contains(point))
                ++outside;
        }
    EXPECT_GT(inTopLine, 50);
    EXPECT_EQ(outside, 0);
}

TEST(TextBoxDrawing, BackingUsesTheDocumentsPaperAtTheOpacity)
{
    FakeShapeDocument page;
    page.paper = QColor(0, 0, 255);
    // No text, so the sampled point inside the box shows the backing alone.
    OVTextBox box(&page, QRectF(100, 600, 300, 60), *plainDocument(QString()));
    box.setOpacity(0.5f);
    const QImage image = ExternalPDFTools::render(pdfWithBox(box));
    const QColor inside = ExternalPDFTools::colorAt(image, 150, 630);
    EXPECT_NEAR(inside.blue(), 255, 2);
    // Half of blue over white: red is 255 × 0.5 = 127.5 while blue stays at 255.
    EXPECT_NEAR(inside.red(), 128, 3);
    EXPECT_EQ(ExternalPDFTools::colorAt(image, 50, 630), QColor(Qt::white));
}

} // namespace
