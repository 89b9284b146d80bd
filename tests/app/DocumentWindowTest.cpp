#include "app/DocumentOpener.h"
#include "app/DocumentWindow.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// An opener whose password answers and error reports are scripted.
struct ScriptedOpener {
    ScriptedOpener()
    {
        opener.setPasswordPrompt([this](const QString &, bool wrong) -> std::optional<QString> {
            wrongFlags.append(wrong);
            if (passwords.isEmpty())
                return std::nullopt;
            return passwords.takeFirst();
        });
        opener.setErrorReporter([this](const QString &message) { errors.append(message); });
    }
    ~ScriptedOpener() { qDeleteAll(windows); }

    QList<DocumentWindow *> open(const QStringList &paths)
    {
        const QList<DocumentWindow *> opened = opener.openFiles(paths);
        windows += opened;
        return opened;
    }

    DocumentOpener opener;
    QStringList passwords;
    QList<bool> wrongFlags;
    QStringList errors;
    QList<DocumentWindow *> windows;
};

TEST(DocumentOpener, OpensTheFilesThatOpenAndSaysWhyOthersDoNot)
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, "good.pdf", PDFFixtures::textPDF(3));
    const QString bad = writeFile(dir, "notes.pdf", "just some text, no PDF");
    ScriptedOpener scripted;
    const QList<DocumentWindow *> windows =
        scripted.open({bad, good, dir.filePath("missing.pdf")});
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->document()->pageCount(), 3);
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
        EXPECT_FALSE(windows.first()->document()->isLocked());
        EXPECT_EQ(scripted.wrongFlags, (QList<bool>{false, true}));
        EXPECT_TRUE(scripted.errors.isEmpty());
    }
    {
        ScriptedOpener scripted;
        scripted.passwords = {"wrong"};
        EXPECT_TRUE(scripted.open({encrypted}).isEmpty());
        EXPECT_EQ(scripted.wrongFlags.size(), 2); // asked again, then cancelled
        EXPECT_TRUE(scripted.errors.isEmpty());
    }
}

TEST(DocumentWindow, ShowsThePagesWithNavigationAndPageStatus)
{
    QTemporaryDir dir;
    ScriptedOpener scripted;
    const QList<DocumentWindow *> windows = scripted.open({writeFile(dir, "five.pdf", PDFFixtures::textPDF(5))});
    ASSERT_EQ(windows.size(), 1);
    DocumentWindow *window = windows.first();
    EXPECT_EQ(window->pdfView()->document(), window->document());
    EXPECT_EQ(window->thumbnailView()->pdfView(), window->pdfView());
    EXPECT_EQ(window->pageStatus(), "Page 1 of 5");

    auto action = [window](const QString &text) {
        for (QAction *a : window->findChild<QToolBar *>()->actions()) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << "no toolbar button " << text.toStdString();
        return new QAction(window);
    };
    EXPECT_FALSE(action("Previous Page")->isEnabled());
    EXPECT_FALSE(action("Back")->isEnabled());
    action("Next Page")->trigger();
    EXPECT_EQ(window->pageStatus(), "Page 2 of 5");
    EXPECT_TRUE(action("Back")->isEnabled());
    action("Last Page")->trigger();
    EXPECT_FALSE(action("Next Page")->isEnabled());
    const double scale = window->pdfView()->scaleFactor();
    action("Zoom In")->trigger();
    EXPECT_GT(window->pdfView()->scaleFactor(), scale);
    action("Two Pages")->trigger();
    EXPECT_EQ(window->pdfView()->displayMode(), kPDFDisplayTwoUp);
    EXPECT_TRUE(action("Two Pages")->isChecked());
}

} // namespace
