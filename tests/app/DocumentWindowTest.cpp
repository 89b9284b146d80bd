/*
 * Opens files through a real document controller and checks the windows, pages, password questions
 * and error messages that result. ScriptedOpener replaces the dialogs: passwords are taken from a
 * list, while wrong-password flags and errors are collected for the test to compare. The files are
 * written to a temporary folder or taken from the test corpus, and a fresh opener starts with no
 * open documents and no recorded answers. The last tests look at the window itself: its status
 * bar, its toolbar actions and its layout buttons.
 */
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "document/DocumentPagesContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A document controller whose password answers and error reports are
// scripted, with settings of its own.
struct ScriptedOpener {
    ScriptedOpener()
    {
        DocumentOpener &opener = controller.opener();
        // The flag is false for the first question and true once an answer has failed. When the
        // scripted passwords run out, nullopt stands for the user cancelling, which also keeps a
        // test from asking forever.
        opener.setPasswordPrompt([this](const QString &, bool wrong) -> std::optional<QString> {
            wrongFlags.append(wrong);
            if (passwords.isEmpty())
                return std::nullopt;
            return passwords.takeFirst();
        });
        opener.setErrorReporter([this](const QString &message) { errors.append(message); });
    }

    // Returns the windows of the documents the controller hands back; files that fail to open show
    // up in errors instead.
    QList<DocumentWindow *> open(const QStringList &paths)
    {
        QList<DocumentWindow *> windows;
        for (const DocumentHandle *document : controller.openDocuments(paths))
            windows.append(document->window());
        return windows;
    }
    qsizetype windowCount() const { return controller.documents().size(); }

    // The order of these three members matters: the defaults need the folder's path and the
    // controller needs the defaults, and members are initialised in the order they are declared.
    QTemporaryDir settingsDir;
    UserDefaults defaults{settingsDir.filePath("test.defaults")};
    DocumentController controller{defaults};
    QStringList passwords;
    QList<bool> wrongFlags;
    QStringList errors;
};

TEST(DocumentOpener, OpensTheFilesThatOpenAndSaysWhyOthersDoNot)
{
    QTemporaryDir dir;
    const QString good = writeTestFile(dir, "good.pdf", PDFFixtures::textPDF(3));
    const QString bad = writeTestFile(dir, "notes.pdf", "just some text, no PDF");
    ScriptedOpener scripted;
    // The unreadable file comes first to show that a failure does not stop the files after it. The
    // errors must come in the order of the paths, so errors[0] is about notes.pdf and errors[1]
    // about missing.pdf.
    const QList<DocumentWindow *> windows =
        scripted.open({bad, good, dir.filePath("missing.pdf")});
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->documentPages().masterPDFDocument().pageCount(), 3);
    ASSERT_EQ(scripted.errors.size(), 2);
    EXPECT_TRUE(scripted.errors[0].contains("“notes.pdf” could not be opened")) << scripted.errors[0].toStdString();
    EXPECT_TRUE(scripted.errors[1].contains("“missing.pdf”"));
}

TEST(DocumentOpener, AsksForThePasswordUntilItIsRightOrCancelled)
{
    const QString encrypted = TestEnvironment::corpusFile("acrobatxi-aes256-r6-user-password.pdf");
    {
        ScriptedOpener scripted;
        scripted.passwords = {"wrong", "view"};
        const QList<DocumentWindow *> windows = scripted.open({encrypted});
        ASSERT_EQ(windows.size(), 1);
        EXPECT_FALSE(windows.first()->documentPages().masterPDFDocument().isLocked());
        // The first question carries false; the second, asked because "wrong" failed, carries
        // true.
        EXPECT_EQ(scripted.wrongFlags, (QList<bool>{false, true}));
        EXPECT_TRUE(scripted.errors.isEmpty());
    }
    {
        ScriptedOpener scripted;
        scripted.passwords = {"wrong"};
        EXPECT_TRUE(scripted.open({encrypted}).isEmpty());
        EXPECT_EQ(scripted.wrongFlags.size(), 2); // asked again, then cancelled
        // Cancelling is the user's choice and is not reported as an error.
        EXPECT_TRUE(scripted.errors.isEmpty());
    }
}

TEST(DocumentOpener, BringsAnOpenFilesWindowToTheFrontInsteadOfOpeningItAgain)
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir, "twice.pdf", PDFFixtures::textPDF(2));
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.pdf")));
    ScriptedOpener scripted;
    const QList<DocumentWindow *> first = scripted.open({path});
    ASSERT_EQ(first.size(), 1);
    // Minimised first, so that opening the file again has to restore the window and not just find
    // it.
    first.first()->showMinimized();

    // The same file, however it is named, and named twice in one go.
    const QString sameFile = dir.path() + "/./twice.pdf";
    // Two paths lead to one document, and the result must equal the first list, so the window is
    // returned once and not once for each path.
    EXPECT_EQ(scripted.open({sameFile, dir.filePath("link.pdf")}), first);
    EXPECT_EQ(scripted.windowCount(), 1);
    EXPECT_FALSE(first.first()->isMinimized());
    EXPECT_TRUE(first.first()->isVisible());

    // Once its window is closed, the file opens anew.
    first.first()->close();
    // Runs the deletions that are waiting for the event loop, which this test never enters, so
    // that the count below is read after they are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scripted.windowCount(), 0);
    const QList<DocumentWindow *> again = scripted.open({path});
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(scripted.windowCount(), 1);
}

// A black image with its resolution set. Qt keeps resolution in whole dots per metre, so 72 dots
// per inch become 72 / 0.0254 = 2834.6, rounded to 2835, and 300 become 11811.
QImage filledImage(QSize size, int dotsPerInch)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    return image;
}

TEST(DocumentOpener, OpensImagesAsUntitledDocumentsOfOnePage)
{
    QTemporaryDir dir;
    const struct {
        const char *name;
        QImage image;
        // In points, which is pixels * 72 / dots per inch: 600 x 300 pixels at 300 dots per inch
        // make a page of 144 x 72.
        QSizeF pageSize;
    } cases[] = {
        {"plain.png", filledImage(QSize(200, 100), 72), QSizeF(200, 100)},
        {"scan.png", filledImage(QSize(600, 300), 300), QSizeF(144, 72)},
        {"photo.jpg", filledImage(QSize(90, 120), 72), QSizeF(90, 120)},
    };
    for (const auto &[name, image, pageSize] : cases) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        ASSERT_TRUE(image.save(path));
        ScriptedOpener scripted;
        const QList<DocumentWindow *> windows = scripted.open({path});
        ASSERT_EQ(windows.size(), 1);
        EXPECT_TRUE(scripted.errors.isEmpty());
        DocumentWindow *window = windows.first();
        // A new document, to be saved as a package named after the picture.
        EXPECT_EQ(QFileInfo(window->filePath()).completeBaseName(), QFileInfo(path).completeBaseName());
        EXPECT_EQ(QFileInfo(window->filePath()).suffix(), "pdfw");
        // The path is only a proposal for the first save; opening the picture must not write
        // anything there.
        EXPECT_FALSE(QFileInfo::exists(window->filePath()));
        EXPECT_TRUE(window->isWindowModified());
        ASSERT_EQ(window->documentPages().masterPDFDocument().pageCount(), 1);
        const std::shared_ptr<PDFPage> page = window->documentPages().masterPDFDocument().pageAtIndex(0);
        // The tolerance takes up the rounding of the resolution: 2835 dots per metre are 72.009
        // dots per inch, which makes 200 pixels about 199.98 points wide.
        EXPECT_NEAR(page->sizeForBox(PDFDisplayBox::Crop).width(), pageSize.width(), 0.5);
        EXPECT_NEAR(page->sizeForBox(PDFDisplayBox::Crop).height(), pageSize.height(), 0.5);
        // The picture fills the page.
        const QImage drawn = page->imageForBox(PDFDisplayBox::Crop, 72);
        // The centre and a point near the corner must both be dark, so a picture drawn too small
        // or off to one side would let the white page show. The limit is 40 and not 0 because JPEG
        // compression and smoothing can shift black a little.
        EXPECT_LT(qGray(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), 40);
        EXPECT_LT(qGray(drawn.pixel(2, 2)), 40);
    }
}

TEST(DocumentOpener, OpensTextAsPagesOfThatText)
{
    QTemporaryDir dir;
    QStringList lines;
    for (int line = 1; line <= 150; ++line)
        lines.append(QStringLiteral("Line number %1 of the notes").arg(line));
    const QString path = writeTestFile(dir, "notes.txt", lines.join('\n').toUtf8());
    ScriptedOpener scripted;
    const QList<DocumentWindow *> windows = scripted.open({path});
    ASSERT_EQ(windows.size(), 1);
    const OVPDFDocument &document = windows.first()->documentPages().masterPDFDocument();
    // Without a second page the checks of the first and last page below would look at the same
    // text box and say nothing about the text being split.
    ASSERT_GT(document.pageCount(), 1); // too long for one page
    // Each page carries its part of the text in a text box.
    const auto textOfPage = [&document](int index) {
        const OVPageObjectList &objects = document.orvelPageAtIndex(index)->pageObjects();
        // A page with no objects, or whose first object is not a text box, gives an empty string,
        // so the comparisons below fail instead of dereferencing null.
        const auto box = objects.isEmpty() ? nullptr : std::dynamic_pointer_cast<OVTextBox>(objects.first());
        return box ? box->text().toPlainText() : QString();
    };
    EXPECT_TRUE(textOfPage(0).startsWith("Line number 1 of the notes"));
    // The first and last lines together show that the text is cut off at neither end.
    EXPECT_TRUE(textOfPage(document.pageCount() - 1).endsWith("Line number 150 of the notes"));
}

TEST(DocumentOpener, SaysWhyAFileOfAnotherKindCannotBeOpened)
{
    QTemporaryDir dir;
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. The 13 bytes are the 12 written out and the literal's closing zero.
    const QString path = writeTestFile(dir, "data.bin", QByteArray("\x00\x01\x02\xff\xfe binary", 13));
    ScriptedOpener scripted;
    EXPECT_TRUE(scripted.open({path}).isEmpty());
    ASSERT_EQ(scripted.errors.size(), 1);
    EXPECT_TRUE(scripted.errors.first().contains("data.bin")) << scripted.errors.first().toStdString();
}

TEST(DocumentWindow, SaysInTheStatusBarThatADamagedFileWasRepaired)
{
    QTemporaryDir dir;
    ScriptedOpener scripted;
    QByteArray damaged = PDFFixtures::textPDF(2);
    // Puts a digit in front of the offset of the cross-reference table, so that an offset of 1234
    // would read 91234 and point past the end of the file. The objects themselves stay intact and
    // can still be found by searching.
    damaged.replace("startxref\n", "startxref\n9");
    const QList<DocumentWindow *> windows = scripted.open(
        {writeTestFile(dir, "sound.pdf", PDFFixtures::textPDF(2)), writeTestFile(dir, "damaged.pdf", damaged)});
    ASSERT_EQ(windows.size(), 2);
    // The windows come in the order of the paths: index 0 is the sound file, index 1 the damaged
    // one.
    EXPECT_EQ(windows[0]->repairReport(), QString());
    EXPECT_EQ(windows[0]->statusBar()->currentMessage(), QString());
    EXPECT_EQ(windows[1]->repairReport(),
              "“damaged.pdf” was damaged and has been repaired. Its table of objects was missing or damaged; the objects "
              "were found by searching the file.");
    EXPECT_EQ(windows[1]->statusBar()->currentMessage(), windows[1]->repairReport());
    EXPECT_EQ(windows[1]->pageStatus(), "Page 1 of 2");
    // Said before the window appeared, the message is not drawn over the
    // page status, which comes back when it ends.
    const auto pageStatusLabel = [](DocumentWindow *window) {
        // Finds the label by its text, since the status bar may hold other labels; gives null when
        // none begins with the page status.
        for (QLabel *label : window->statusBar()->findChildren<QLabel *>()) {
            if (label->text().startsWith(window->pageStatus()))
                return label;
        }
        // The cast gives this return the same type as the one in the loop, which a lambda without
        // a declared return type requires.
        return static_cast<QLabel *>(nullptr);
    };
    for (DocumentWindow *window : windows) {
        window->show();
        // isVisible is true only once the window itself is shown, so the checks below have to wait
        // for this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(pageStatusLabel(window));
    }
    EXPECT_TRUE(pageStatusLabel(windows[0])->isVisible());
    EXPECT_FALSE(pageStatusLabel(windows[1])->isVisible());
    // QStatusBar hides its ordinary widgets while a temporary message is shown and brings them
    // back when the message is cleared.
    windows[1]->statusBar()->clearMessage();
    EXPECT_TRUE(pageStatusLabel(windows[1])->isVisible());
}

TEST(DocumentWindow, ShowsThePagesWithNavigationAndPageStatus)
{
    QTemporaryDir dir;
    ScriptedOpener scripted;
    const QList<DocumentWindow *> windows = scripted.open({writeTestFile(dir, "five.pdf", PDFFixtures::textPDF(5))});
    ASSERT_EQ(windows.size(), 1);
    DocumentWindow *window = windows.first();
    // Addresses are compared: the view has to show the window's own document, not another one with
    // equal pages.
    EXPECT_EQ(window->pdfView()->document(), &window->documentPages().masterPDFDocument());
    EXPECT_EQ(window->thumbnailView()->pdfView(), window->pdfView());
    EXPECT_EQ(window->pageStatus(), "Page 1 of 5");

    // Looks a toolbar action up by its visible text. When there is none, it records a failure and
    // returns an idle action owned by the window, so that the calls chained onto the result do not
    // dereference null.
    auto action = [window](const QString &text) {
        for (QAction *a : window->findChild<QToolBar *>()->actions()) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << "no toolbar button " << text.toStdString();
        return new QAction(window);
    };
    // On the first page there is nothing before it, and no move has been made yet that Back could
    // undo.
    EXPECT_FALSE(action("Previous Page")->isEnabled());
    EXPECT_FALSE(action("Back")->isEnabled());
    action("Next Page")->trigger();
    EXPECT_EQ(window->pageStatus(), "Page 2 of 5");
    EXPECT_TRUE(action("Back")->isEnabled());
    action("Last Page")->trigger();
    // On the last of the five pages there is no next one, so the action must have been updated by
    // the jump.
    EXPECT_FALSE(action("Next Page")->isEnabled());
    const double scale = window->pdfView()->scaleFactor();
    action("Zoom In")->trigger();
    EXPECT_GT(window->pdfView()->scaleFactor(), scale);
    // The page layouts are segments of one control, named by their items.
    QToolButton *twoPages = nullptr;
    const auto *layouts = window->findChild<QWidget *>(QStringLiteral("displayModeSegments"));
    for (QToolButton *segment : layouts->findChildren<QToolButton *>()) {
        if (segment->accessibleName() == QStringLiteral("Two Pages"))
            twoPages = segment;
    }
    ASSERT_TRUE(twoPages);
    twoPages->click();
    EXPECT_EQ(window->pdfView()->displayMode(), kPDFDisplayTwoUp);
    EXPECT_TRUE(twoPages->isChecked());
}

} // namespace
