/*
 * Checks the habits a desktop reader expects of the view: real page size at scale 1, Space for
 * reading on, the selected text as the primary selection, and a message when a link cannot be
 * opened. Most tests build a shown view over a small generated document, act through key, mouse or
 * action calls, and read scroll bars, page indexes or child message boxes. The mime data test
 * needs no view and checks that a selection's text comes out alike by each route.
 */
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/ui/PDFSelectionMimeData.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"
#include "support/TextPdfBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Owns the document and the view on it. The document is declared first and so outlives the view,
// which gets just a plain pointer to it.
struct ConventionsView {
    explicit ConventionsView(const QByteArray &pdf, QSize size = QSize(700, 500))
        : document(PDFDocument::makeWithData(pdf))
    {
        view.resize(size);
        view.show();
        view.setDocument(document.get());
    }
    // Detaches the view while the document is still alive.
    ~ConventionsView() { view.setDocument(nullptr); }
    std::unique_ptr<PDFDocument> document;
    PDFView view;
};

// The middle of a character's bounds, converted from page to view coordinates and rounded to whole
// pixels for the mouse calls.
QPoint characterPoint(const PDFView &view, const PDFPage *page, int index)
{
    return view.convertPointFromPage(page->characterBoundsAtIndex(index).center(), page).toPoint();
}

TEST(PDFViewConventions, ShowsPagesAtTheirRealSizeOnTheScreenAtActualSize)
{
    // A point is 1/72 inch, so 288 by 144 points make 4 by 2 inches.
    ConventionsView shown(PDFFixtures::textPDF(2, QSizeF(288, 144))); // 4 × 2 inches
    PDFView &view = shown.view;
    view.setScaleFactor(1.0);
    const QRectF rect = view.pageRectInView(shown.document->pageAtIndex(0).get());
    // The expected size comes from the screen's logical resolution: at 96 dots per inch the page
    // is 384 pixels wide, and 768 at scale 2.
    EXPECT_NEAR(rect.width(), 4 * view.logicalDpiX(), 0.5);
    EXPECT_NEAR(rect.height(), 2 * view.logicalDpiY(), 0.5);
    view.setScaleFactor(2.0);
    EXPECT_NEAR(view.pageRectInView(shown.document->pageAtIndex(0).get()).width(), 8 * view.logicalDpiX(), 0.5);

    // Fitting the width still fills it, whatever the resolution.
    view.setAutoScales(true);
    const QRectF fitted = view.pageRectInView(shown.document->pageAtIndex(0).get());
    // The lower bound in the next check matters as much as this one: without it, a page left far
    // too narrow would pass as fitted.
    EXPECT_LE(fitted.width(), view.viewport()->width());
    EXPECT_GT(fitted.width(), view.viewport()->width() * 0.9);
}

void pressSpace(PDFView &view, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&view, Qt::Key_Space, modifiers);
}

TEST(PDFViewConventions, SpaceScrollsDownAScreenAndShiftSpaceUp)
{
    ConventionsView shown(PDFFixtures::textPDF(4));
    PDFView &view = shown.view;
    QScrollBar *bar = view.verticalScrollBar();
    const int screen = view.viewport()->height();
    pressSpace(view);
    // Exact equality needs a document at least three screens long, or the bar would stop at its
    // maximum before the second step was complete. Four pages give that length.
    EXPECT_EQ(bar->value(), screen);
    pressSpace(view);
    EXPECT_EQ(bar->value(), 2 * screen);
    pressSpace(view, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), screen);
    // Space with Ctrl is not reading on.
    pressSpace(view, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), screen);
}

TEST(PDFViewConventions, SpaceTurnsSinglePagesAtTheirEnds)
{
    ConventionsView shown(PDFFixtures::textPDF(3));
    PDFView &view = shown.view;
    view.setDisplayMode(kPDFDisplaySinglePage);
    QScrollBar *bar = view.verticalScrollBar();
    // With nothing to scroll, the loop below would not run and the test would not show that a page
    // is read to its end before it turns.
    ASSERT_GT(bar->maximum(), 0);
    // Relies on each press moving the bar. The last step may be shorter than a screen, as the bar
    // stops at its maximum, and the page must still be the first one then. Only a press made at
    // the maximum turns it.
    while (bar->value() < bar->maximum())
        pressSpace(view);
    EXPECT_EQ(view.document()->indexForPage(view.currentPage().get()), 0);
    pressSpace(view);
    EXPECT_EQ(view.document()->indexForPage(view.currentPage().get()), 1);
    EXPECT_EQ(bar->value(), 0);
    // Back past the top: the previous page, from its bottom.
    pressSpace(view, Qt::ShiftModifier);
    EXPECT_EQ(view.document()->indexForPage(view.currentPage().get()), 0);
    // Landing at the bottom keeps reading backwards continuous, the mirror of landing at 0 when
    // going forward.
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(PDFViewConventions, OffersTheSelectedTextAsThePrimarySelection)
{
    ConventionsView shown(TextPdfBuilder::build({TextPdfBuilder::pageOfLines({"Hello brave new world"})}));
    PDFView &view = shown.view;
    view.setScaleFactor(1.5);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text put there first makes a change of the clipboard visible.
    clipboard->setText(QStringLiteral("copied before"));
    const PDFPage *page = shown.document->pageAtIndex(0).get();
    const QString string = page->string();
    // Adding 2 to the start of "new" gives the index of its last letter: 12 + 2 = 14, the "w".
    const int brave = int(string.indexOf("brave")), newEnd = int(string.indexOf("new")) + 2;
    QWidget *target = view.documentView();
    QTest::mousePress(target, Qt::LeftButton, {}, characterPoint(view, page, brave));
    QTest::mouseMove(target, characterPoint(view, page, newEnd));
    QTest::mouseRelease(target, Qt::LeftButton, {}, characterPoint(view, page, newEnd));
    ASSERT_TRUE(view.currentSelection());
    // Selecting is not copying: the clipboard keeps what was copied.
    EXPECT_EQ(clipboard->text(), "copied before");
    // The offscreen platform has no primary selection; X11 has.
    if (clipboard->supportsSelection()) {
        // Where the platform has no primary selection this check is skipped, and the test still
        // covers the untouched clipboard.
        EXPECT_EQ(clipboard->text(QClipboard::Selection), view.currentSelection()->string());
    }
}

TEST(PDFSelectionMimeData, GivesTheSelectionsTextWhenAskedForIt)
{
    auto document = PDFDocument::makeWithData(
        TextPdfBuilder::build({TextPdfBuilder::pageOfLines({"Hello brave new world"}),
                               TextPdfBuilder::pageOfLines({"Another page"})}));
    // Starts empty and takes in the full text of both pages, so the data has to carry a selection
    // that spans pages.
    auto selection = std::make_shared<PDFSelection>();
    for (int index = 0; index < 2; ++index) {
        const std::shared_ptr<PDFPage> page = document->pageAtIndex(index);
        selection->addSelection(*page->selectionForRange(0, page->numberOfCharacters()));
    }
    const PDFSelectionMimeData data(selection);
    EXPECT_TRUE(data.hasText());
    EXPECT_EQ(data.formats(), QStringList{"text/plain"});
    EXPECT_EQ(data.text(), selection->string());
    EXPECT_TRUE(data.text().contains("Another page"));
    // The raw bytes are asked for as well as text(), since a program that pastes receives the
    // bytes, here encoded as UTF-8.
    EXPECT_EQ(QString::fromUtf8(data.data("text/plain")), selection->string());
    EXPECT_FALSE(data.hasHtml());
}

// Takes the place of the desktop's browser. QDesktopServices calls its handler by method name
// through the meta-object, which is why the class needs Q_OBJECT, an invokable method and the moc
// include at the end.
class URLRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    Q_INVOKABLE void open(const QUrl &url) { opened.append(url); }
};

// Finds message boxes at any depth below the window. A box that is closed but not yet deleted is
// still counted.
QList<QMessageBox *> messagesOf(const QWidget &window)
{
    return window.findChildren<QMessageBox *>();
}

TEST(PDFViewConventions, SaysSoWhenNoBrowserOpensAWebLink)
{
    ConventionsView shown(PDFFixtures::textPDF(1));
    PDFView &view = shown.view;
    // The offscreen desktop has no browser.
    view.performAction(std::make_shared<PDFActionURL>(QUrl("https://example.com/manual")));
    QList<QMessageBox *> messages = messagesOf(view);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first()->text().contains("https://example.com/manual"));
    EXPECT_TRUE(messages.first()->text().contains("no web browser"));
    messages.first()->close();
    // Deletion by deleteLater() waits for the event loop, which this test does not run. Sending
    // the DeferredDelete events at once removes the closed box, so the next count of 1 means the
    // new message alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view.performAction(std::make_shared<PDFActionURL>(QUrl("mailto:someone@example.com")));
    messages = messagesOf(view);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first()->text().contains("no mail program"));
    messages.first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened by the desktop, or never handed to it: nothing to say.
    URLRecorder browser;
    // From here on https links go to the recorder, so the view finds them opened and has nothing
    // to report.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    view.performAction(std::make_shared<PDFActionURL>(QUrl("https://example.com/")));
    view.performAction(std::make_shared<PDFActionURL>(QUrl("file:///etc/passwd")));
    // The handler is global to the application and must not outlast the recorder it points to.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(browser.opened.size(), 1);
    EXPECT_TRUE(messagesOf(view).isEmpty());
}

} // namespace

#include "PDFViewConventionsTest.moc"
