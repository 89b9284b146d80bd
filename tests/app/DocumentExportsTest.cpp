#include "EditingRun.h"

#include "app/DocumentExports.h"
#include "app/ExportProgressDialog.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// Sets the accessory's widgets, found by name, as a user would.
using PanelChoices = std::function<void(QFileDialog &panel)>;

template <typename Widget>
Widget *field(QFileDialog &panel, const char *name)
{
    // The search needs both the object name and the widget class to match, so a renamed field and
    // one of another type both end in the failure below, which prints the name.
    auto *widget = panel.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

struct ExportRun : EditingRun {
    // The exports object belongs to the window, so window must stay declared before exports for
    // this initialiser to read a set pointer.
    ExportRun() : window(open(PDFFixtures::textPDF(5), "Book.pdf")), exports(&window->exports()) {}

    // Runs command with the choices made in its panel, which answers
    // chosenName in the run's folder; true when the export succeeded.
    bool run(void (DocumentExports::*command)(), const QString &chosenName, const PanelChoices &choose = {})
    {
        exports->setPanelRunner([&](QFileDialog &panel) {
            panelTitle = panel.windowTitle();
            panelFolder = panel.directory().absolutePath();
            if (choose)
                choose(panel);
            return out.filePath(chosenName);
        });
        // The spy is attached before the command is given. A command that fails at once sends its
        // signal before returning, and a spy attached later would miss it and wait the full
        // minute.
        QSignalSpy ended(exports, &DocumentExports::exportEnded);
        (exports->*command)();
        // An export that never reports its end also gives false, after 60 seconds, and so looks
        // like a failed one to the caller.
        if (ended.isEmpty() && !ended.wait(60000))
            return false;
        return ended.first().first().toBool();
    }

    // The page count of each file written, by name.
    std::map<QString, int> written() const
    {
        std::map<QString, int> files;
        for (const QString &name : QDir(out.path()).entryList(QDir::Files)) {
            // A file that does not open as a PDF is entered as -1 and not left out, so a broken
            // file still upsets the comparison.
            const auto pdf = PDFDocument::makeWithURL(out.filePath(name));
            files[name] = pdf ? pdf->pageCount() : -1;
        }
        return files;
    }

    DocumentWindow *window;
    DocumentExports *exports;
    QTemporaryDir out;
    QString panelTitle;
    QString panelFolder;
};

TEST(DocumentExportsPDF, WritesTheFilesThePanelsChoicesAskFor)
{
    using Command = void (DocumentExports::*)();
    // The document has five pages. By two from eleven gives 11-12 and 13-14, with page 15 alone
    // and named without a range. By three gives 1-3 and 4-5. Odd pages are 1, 3 and 5, even ones 2
    // and 4, hence three and two.
    const struct {
        const char *name;
        Command command;
        QList<int> selected;
        PanelChoices choose;
        std::map<QString, int> files;
    } cases[] = {
        {"whole document", &DocumentExports::exportDocument, {},
         [](QFileDialog &panel) { EXPECT_EQ(panel.defaultSuffix(), "pdf"); }, {{"Book.pdf", 5}}},
        {"selected pages", &DocumentExports::exportSelectedPages, {3, 1}, {}, {{"Book.pdf", 2}}},
        {"explode by two from eleven", &DocumentExports::explode, {},
         [](QFileDialog &panel) {
             field<QSpinBox>(panel, "explodeExportOptionsTextField")->setValue(2);
             field<QSpinBox>(panel, "explodeExportOptionsFirstFileNumberTextField")->setValue(11);
         },
         {{"Book 11-12.pdf", 2}, {"Book 13-14.pdf", 2}, {"Book 15.pdf", 1}}},
        {"explode by page labels", &DocumentExports::explode, {},
         [](QFileDialog &panel) {
             field<QSpinBox>(panel, "explodeExportOptionsTextField")->setValue(3);
             field<QComboBox>(panel, "explodeExportOptionsFileNumberingSchemePopUp")->setCurrentIndex(1);
             // With the second numbering scheme the names follow the page labels, so the field for
             // a first number is switched off.
             EXPECT_FALSE(field<QSpinBox>(panel, "explodeExportOptionsFirstFileNumberTextField")->isEnabled());
         },
         {{"Book 1-3.pdf", 3}, {"Book 4-5.pdf", 2}}},
        {"odd and even pages", &DocumentExports::exportEvenOdd, {}, {},
         {{"Book [Odd Pages].pdf", 3}, {"Book [Even Pages].pdf", 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case starts with an empty output folder and no messages, so one
        // case's files cannot count for the next.
        ExportRun run;
        ASSERT_TRUE(run.exports);
        run.window->thumbnailView()->selectIndexes(c.selected);
        EXPECT_TRUE(run.run(c.command, "Book.pdf", c.choose));
        EXPECT_EQ(run.panelFolder, QFileInfo(run.window->filePath()).absolutePath()) << "the panel starts beside the file";
        EXPECT_EQ(run.written(), c.files);
        EXPECT_TRUE(run.prompt.messages.isEmpty()) << run.prompt.messages.join("\n").toStdString();
    }
}

TEST(DocumentExportsPDF, ThePanelsPasswordsAndPermissionsBelongToThatExportAlone)
{
    ExportRun run;
    ASSERT_TRUE(run.run(&DocumentExports::exportDocument, "Locked.pdf", [](QFileDialog &panel) {
        field<QLineEdit>(panel, "userPassword")->setText("open sesame");
        field<QCheckBox>(panel, "disallowsCopying")->setChecked(true);
    }));
    const auto pdf = PDFDocument::makeWithURL(run.out.filePath("Locked.pdf"));
    ASSERT_TRUE(pdf);
    // Opened without a password the file must be locked; the permissions are read after unlocking
    // with the user password.
    EXPECT_TRUE(pdf->isLocked());
    ASSERT_TRUE(pdf->unlockWithPassword("open sesame"));
    EXPECT_FALSE(pdf->allowsCopying());
    // Copying was the one thing forbidden, so printing must remain allowed.
    EXPECT_TRUE(pdf->allowsPrinting());

    // The document is as it was: nothing to undo, nothing to save, no
    // password in what a save would write.
    endTurn();
    PDFOrvelDocument &document = *run.window->document();
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_TRUE(document.settings().userPassword.isEmpty());
    EXPECT_FALSE(document.settings().disallowsCopying);

    // The next export starts afresh and writes a file anyone opens.
    ASSERT_TRUE(run.run(&DocumentExports::explode, "Open.pdf", [](QFileDialog &panel) {
        // Read inside the panel, before anything is typed, to see what the second export starts
        // with.
        EXPECT_TRUE(field<QLineEdit>(panel, "userPassword")->text().isEmpty());
        EXPECT_FALSE(field<QCheckBox>(panel, "disallowsCopying")->isChecked());
    }));
    for (const auto &[name, pages] : run.written()) {
        // Both exports write to the same folder, and the first one's file is meant to be
        // encrypted.
        if (name == "Locked.pdf")
            continue;
        const auto part = PDFDocument::makeWithURL(run.out.filePath(name));
        ASSERT_TRUE(part) << name.toStdString();
        EXPECT_FALSE(part->isEncrypted()) << name.toStdString();
    }
}

TEST(DocumentExportsPDF, TellsWhyNothingWasWritten)
{
    ExportRun run;
    // An empty list clears the selection, so the command has nothing to export and must say so.
    run.window->thumbnailView()->selectIndexes({});
    EXPECT_FALSE(run.run(&DocumentExports::exportSelectedPages, "Book.pdf"));
    ASSERT_EQ(run.prompt.messages.size(), 1);
    EXPECT_TRUE(run.prompt.messages.first().contains("No pages are selected."));

    EXPECT_FALSE(run.run(&DocumentExports::exportDocument, "no such folder/Book.pdf"));
    // The messages add up over the run: one from the empty selection and one from the missing
    // folder.
    EXPECT_EQ(run.prompt.messages.size(), 2);
    EXPECT_TRUE(run.written().empty());
}

TEST(DocumentExportsPDF, WrittenFilesOpenAsTheDefaultAsks)
{
    using Command = void (DocumentExports::*)();
    // For the whole document 0 opens nothing, 1 a window and 2 the outside viewer. A selection
    // opens in a window even with 2, and exploded files stay closed even with 1. The odd and even
    // files both open, in the order they are listed.
    const struct {
        const char *name;
        Command command;
        int setting;
        QString chosen;
        QStringList documents; // opened after the exported one, in order
        QStringList inViewer;
    } cases[] = {
        {"whole document in a window", &DocumentExports::exportDocument, 1, "Out.pdf", {"Out.pdf"}, {}},
        {"whole document in the viewer", &DocumentExports::exportDocument, 2, "Out.pdf", {}, {"Out.pdf"}},
        {"whole document not at all", &DocumentExports::exportDocument, 0, "Out.pdf", {}, {}},
        {"selection", &DocumentExports::exportSelectedPages, 2, "Out.pdf", {"Out.pdf"}, {}},
        {"odd file, then even file", &DocumentExports::exportEvenOdd, 1, "Out.pdf",
         {"Out [Odd Pages].pdf", "Out [Even Pages].pdf"}, {}},
        {"exploded files never", &DocumentExports::explode, 1, "Out.pdf", {}, {}},
        {"nothing when the write failed", &DocumentExports::exportDocument, 1, "no such folder/Out.pdf", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExportRun run;
        run.defaults.setObjectForKey(c.setting, "AutoPreviewGeneratedPDFs");
        // Page 2 is selected in all cases, though only the selection export depends on it.
        run.window->thumbnailView()->selectIndexes({1});
        // The result is not checked because the last case is meant to fail; what was opened
        // afterwards is the point.
        run.run(c.command, c.chosen);
        QStringList documents;
        // The first document is the exported one itself, so the list is read from the second on.
        for (DocumentHandle *document : run.controller.documents().mid(1))
            documents.append(QFileInfo(document->filePath()).fileName());
        EXPECT_EQ(documents, c.documents);
        QStringList inViewer;
        for (const QUrl &url : run.desktop.opened)
            inViewer.append(QFileInfo(url.toLocalFile()).fileName());
        EXPECT_EQ(inViewer, c.inViewer);
    }
}

TEST(DocumentExportsPDF, AFailedExplodeSaysSoAndLeavesNoProgressUp)
{
    // In the last case a folder already bears the name of the second file, so pages 1-2 are
    // written before the failure. That file stays; a failed set is not cleared away.
    const struct {
        const char *name;
        bool removePages;
        QString chosen;
        QString blockingFolder; // a folder where a file of the set goes
        std::map<QString, int> written;
    } cases[] = {
        {"no pages", true, "Book.pdf", {}, {}},
        {"first file cannot be written", false, "no such folder/Book.pdf", {}, {}},
        {"a later file cannot be written", false, "Book.pdf", "Book 3-4.pdf", {{"Book 1-2.pdf", 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExportRun run;
        OVPDFDocument &master = run.window->document()->masterPDFDocument();
        // The flag is part of the condition, so the loop empties the document in the first case
        // and does not run in the others.
        while (c.removePages && master.pageCount() > 0)
            master.removePageAtIndex(0);
        if (!c.blockingFolder.isEmpty())
            QDir(run.out.path()).mkdir(c.blockingFolder);
        EXPECT_FALSE(run.run(&DocumentExports::explode, c.chosen, [](QFileDialog &panel) {
            field<QSpinBox>(panel, "explodeExportOptionsTextField")->setValue(2);
        }));
        // Just one message is allowed, even where several files of the set could not be written.
        ASSERT_EQ(run.prompt.messages.size(), 1);
        EXPECT_TRUE(run.prompt.messages.first().startsWith("Could not explode file"));
        std::map<QString, int> written = run.written();
        EXPECT_EQ(written, c.written);
        // A dialog may still exist as a child of the window after the export, so the check is that
        // it is hidden, not that it is gone.
        for (const ExportProgressDialog *progress : run.window->findChildren<ExportProgressDialog *>())
            EXPECT_FALSE(progress->isVisible());
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_FALSE(run.exports->isExporting());
    }
}

TEST(DocumentExportsBitmaps, WritesEachPageInTheFormatAndResolutionChosen)
{
    ExportRun run;
    // A resolution of 0 stands for none chosen yet; the panel must then offer 72.
    run.window->document()->session().exportBitmapDPIValue = 0;
    ASSERT_TRUE(run.run(&DocumentExports::exportBitmaps, "Book.tif", [](QFileDialog &panel) {
        EXPECT_EQ(field<QSpinBox>(panel, "exportBitmapDPIField")->value(), 72);
        EXPECT_EQ(panel.defaultSuffix(), "tif");
        // Picking another format has to change the panel's suffix at once, because the files are
        // named by it: the chosen Book.tif comes out as Book 1.png and so on.
        field<QComboBox>(panel, "imageTypePopUp")->setCurrentIndex(4);
        EXPECT_EQ(panel.defaultSuffix(), "png");
        field<QSpinBox>(panel, "exportBitmapDPIField")->setValue(144);
    }));
    const QStringList files = QDir(run.out.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"Book 1.png", "Book 2.png", "Book 3.png", "Book 4.png", "Book 5.png"}));
    const QImage first(run.out.filePath("Book 1.png"));
    // A page of 595 by 842 points at 144 dots per inch has 144 / 72 = 2 pixels to the point, which
    // makes 1190 by 1684.
    EXPECT_EQ(first.size(), QSize(1190, 1684));
    EXPECT_EQ(run.window->document()->session().exportBitmapDPIValue, 144u);

    // The transparent background is for one export only.
    run.run(&DocumentExports::exportBitmaps, "Next.png", [](QFileDialog &panel) {
        // The resolution of the previous export is offered again, unlike the transparent
        // background, which has to be ticked anew each time.
        EXPECT_EQ(field<QSpinBox>(panel, "exportBitmapDPIField")->value(), 144);
        auto *transparent = field<QCheckBox>(panel, "exportBitmapTransparentBackgroundCheckBox");
        EXPECT_FALSE(transparent->isChecked());
        transparent->setChecked(true);
    });
    run.run(&DocumentExports::exportBitmaps, "Third.png", [](QFileDialog &panel) {
        EXPECT_FALSE(field<QCheckBox>(panel, "exportBitmapTransparentBackgroundCheckBox")->isChecked());
    });
    EXPECT_FALSE(run.window->document()->exportBitmapTransparentBackground());
}

TEST(DocumentExportsBitmaps, CancelledLeavesNoFilesAndNoMessage)
{
    ExportRun run;
    // Cancel as soon as the progress shows.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        // The dialog does not exist until the export is under way, so earlier ticks find nothing
        // and simply pass.
        if (auto *progress = run.window->findChild<ExportProgressDialog *>()) {
            progress->cancel();
            canceller.stop();
        }
    });
    // An interval of 0 fires whenever the event loop is idle, which catches the export early. The
    // timer has to be running before the next line, since that call waits for the export to end.
    canceller.start(0);
    EXPECT_FALSE(run.run(&DocumentExports::exportBitmaps, "Book.png",
                         [](QFileDialog &panel) { field<QComboBox>(panel, "imageTypePopUp")->setCurrentIndex(4); }));
    // Pages already written when the cancel arrives must be gone too, so the folder has to be
    // empty.
    EXPECT_TRUE(QDir(run.out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(run.prompt.messages.isEmpty());
}

TEST(DocumentExportsText, WritesRichTextOrUTF16ByTheExtensionAndRefusesOthers)
{
    ExportRun run;
    EXPECT_TRUE(run.run(&DocumentExports::exportText, "Book.rtf",
                        [](QFileDialog &panel) { EXPECT_EQ(panel.defaultSuffix(), "rtf"); }));
    // The capitals show that the extension is matched without regard to case, while the file keeps
    // the name as typed.
    EXPECT_TRUE(run.run(&DocumentExports::exportText, "Book.TXT"));
    QFile rtf(run.out.filePath("Book.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1"));
    QFile text(run.out.filePath("Book.TXT"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_TRUE(text.readAll().startsWith("\xFF\xFE"));

    EXPECT_FALSE(run.run(&DocumentExports::exportText, "Book.doc"));
    // A single message in total also shows that the two successful exports before it said nothing.
    EXPECT_EQ(run.prompt.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(run.out.filePath("Book.doc")));
}

} // namespace
