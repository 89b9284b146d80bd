/*
 * Checks that copying a long selection runs in the background with a progress dialog, and that
 * cancelling it leaves the clipboard as it was. A fixture selects and copies everything in its
 * constructor, so each test starts with the copy under way. What follows depends on when the event
 * loop turns: the checks right after construction see the state before any result is delivered.
 */
#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/ui/PDFView.h"
#include "support/TextPdfBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Also the expected maximum of the progress dialog, which counts pages.
constexpr int pageCount = 40;

std::unique_ptr<PDFDocument> longDocument()
{
    QList<TextPdfBuilder::Page> pages;
    for (int i = 0; i < pageCount; ++i)
        pages.append(TextPdfBuilder::pageOfLines({QStringLiteral("page %1 of the manual").arg(i), "and more"}));
    return PDFDocument::makeWithData(TextPdfBuilder::build(pages));
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// A view showing a long document, everything selected and copied, the
// clipboard holding "before" until the copy lands.
struct CopyingView {
    CopyingView()
    {
        view.resize(600, 400);
        view.show();
        view.setDocument(document.get());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        view.selectAll();
        view.copy();
    }
    // Null when the view has no progress dialog among its children, which the tests take as the
    // sign that the copy has ended.
    QProgressDialog *progress() const { return view.findChild<QProgressDialog *>(); }

    // Initialised before the constructor's body uses it, and declared before the view so that it
    // is destroyed after it.
    std::unique_ptr<PDFDocument> document = longDocument();
    PDFView view;
};

} // namespace

TEST(PDFViewCopy, CopyingAllOfALongDocumentLetsTheWindowRespond)
{
    CopyingView copying;
    // The copy returned before the pages' text was read, with a progress
    // dialog for it.
    EXPECT_EQ(clipboardText(), "before");
    ASSERT_TRUE(copying.progress());
    EXPECT_EQ(copying.progress()->maximum(), pageCount);

    int turns = 0;
    // A timer with interval 0 fires whenever the event loop comes round, so a count above zero
    // shows that events were handled while the copy was awaited.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start(0);
    ASSERT_TRUE(QTest::qWaitFor([] { return clipboardText() != "before"; }, 30000));
    EXPECT_GT(turns, 0);

    QStringList pages;
    for (int i = 0; i < pageCount; ++i)
        pages.append(copying.document->pageAtIndex(i)->string());
    // One newline joins the pages, in page order, with none after the last.
    EXPECT_EQ(clipboardText(), pages.join('\n'));
    EXPECT_TRUE(clipboardText().startsWith("page 0 of the manual\nand more\npage 1 of"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copying.progress(); }, 5000));
}

TEST(PDFViewCopy, CancellingTheCopyLeavesTheClipboardAlone)
{
    CopyingView copying;
    ASSERT_TRUE(copying.progress());
    QPushButton *cancel = copying.progress()->findChild<QPushButton *>();
    ASSERT_TRUE(cancel);
    cancel->click();
    // The workers are waited for and their posted results delivered before the clipboard is read;
    // otherwise a late write by the cancelled copy could go unnoticed.
    BackgroundJob::sharedPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copying.progress(); }, 5000));

    // A short selection goes at once.
    copying.view.setCurrentSelection(copying.document->pageAtIndex(2)->selectionForRange(0, 6));
    copying.view.copy();
    // Read with no wait after copy(), so the six characters "page 2" must be there when it
    // returns.
    EXPECT_EQ(clipboardText(), "page 2");
}
