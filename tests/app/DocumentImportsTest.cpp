#include "EditingRun.h"

#include "app/DocumentImports.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "document/OVPagesCollection.h"
#include "app/DocumentWindow.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each command through its panel, answered with files of the run's folder:
// what the document holds after it, and after one undo.
TEST(DocumentImportsWindow, EachCommandChangesTheDocumentAsOneUndoStep)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3), "Book.pdf");
    DocumentPagesContext &document = window->documentPages();
    UndoManager &undo = window->documentUndo().undoManager();
    const QString other = writeTestFile(run.dir, "other.pdf", PDFFixtures::textPDF(2));
    QStringList answer;
    window->imports().setPanelRunner([&](QFileDialog &) { return answer; });

    answer = {other};
    window->imports().importFiles();
    EXPECT_EQ(document.pages().countOfPages(), 5);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Import document"));
    undo.undo();
    EXPECT_EQ(document.pages().countOfPages(), 3);

    window->imports().interleaveFiles();
    EXPECT_EQ(document.pages().countOfPages(), 5);
    undo.undo();
    EXPECT_EQ(document.pages().countOfPages(), 3);

    // A cancelled panel changes nothing.
    answer = {};
    window->imports().importFiles();
    EXPECT_EQ(document.pages().countOfPages(), 3);
    EXPECT_FALSE(undo.canUndo());
}

// The document's pages by width: "o" for its own, "n" for the narrower
// pages brought in.
QString pageOrder(DocumentWindow *window)
{
    const OVPDFDocument &master = window->documentPages().masterPDFDocument();
    QString order;
    for (int index = 0; index < master.pageCount(); ++index)
        order += master.pageAtIndex(index)->boundsForBox(PDFDisplayBox::Media).width() < 500 ? 'n' : 'o';
    return order;
}

// The pages go in at the thumbnail the user clicked, whichever page is
// being read; with none clicked, Import appends and Interleave puts a page
// before each page from the first.
// The selection follows the page read while fewer than two pages are
// selected: pages go in at the page shown, wherever the click was.
TEST(DocumentImportsWindow, PagesGoInAtTheSelectedPage)
{
    const struct {
        const char *command;
        int clicked; // -1: none
        const char *order;
    } cases[] = {
        {"importFiles", 1, "oonno"},
        {"importFiles", -1, "oonno"},
        {"interleaveFiles", 1, "ooonn"},
        {"interleaveFiles", -1, "ooonn"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.clicked));
        EditingRun run;
        DocumentWindow *window = run.open(PDFFixtures::textPDF(3), "Book.pdf");
        ASSERT_TRUE(window);
        window->show();
        const QString other = writeTestFile(run.dir, "other.pdf", PDFFixtures::textPDF(2, QSizeF(300, 400)));
        window->imports().setPanelRunner([&](QFileDialog &) { return QStringList{other}; });
        PDFThumbnailView *thumbnails = window->thumbnailView();
        if (c.clicked >= 0)
            QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {}, thumbnails->cellRect(c.clicked).center());
        window->pdfView()->goToLastPage();
        command(window, c.command)->trigger();
        endTurn();
        EXPECT_EQ(pageOrder(window), c.order);
    }
}

// Meta held as the panel is accepted sorts the files by name (digit runs as
// numbers); Ctrl held names pages after their files rather than titles.
TEST(DocumentImportsWindow, ModifierKeysSortTheFilesAndSwapTitleAndFileName)
{
    const struct {
        Qt::KeyboardModifiers held;
        const char *sources;
    } cases[] = {
        {Qt::NoModifier, "Book,p10,p2,Report,Book"},
        {Qt::MetaModifier, "Book,p2,p10,Report,Book"},
        {Qt::ControlModifier, "Book,p10,p2,titled,Book"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sources);
        EditingRun run;
        DocumentWindow *window = run.open(PDFFixtures::textPDF(2), "Book.pdf");
        ASSERT_TRUE(window);
        const QString titled = run.dir.filePath(QStringLiteral("titled.pdf"));
        {
            const auto pdf = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(1));
            pdf->setDocumentAttributes({{PDFDocumentTitleAttribute, QStringLiteral("Report.doc")}});
            ASSERT_TRUE(pdf->writeToFile(titled));
        }
        const QStringList files{writeTestFile(run.dir, "p10.pdf", PDFFixtures::textPDF(1)),
                                writeTestFile(run.dir, "p2.pdf", PDFFixtures::textPDF(1)), titled};
        window->imports().setPanelRunner([&](QFileDialog &) { return files; });
        window->imports().setModifierReader([&] { return c.held; });
        window->documentPages().setSelectedPageIndexes({1});
        window->imports().importFiles();
        const OVPDFDocument &master = window->documentPages().masterPDFDocument();
        QStringList sources;
        for (int index = 0; index < master.pageCount(); ++index)
            sources.append(master.orvelPageAtIndex(index)->sourceName());
        // The titled file sorts last either way ("titled" after "p…").
        EXPECT_EQ(sources.join(QLatin1Char(',')), QLatin1String(c.sources));
    }
}

TEST(DocumentImportsWindow, FormDataAndAnnotationsGoOutAndAFailureIsTold)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(2), "Book.pdf");
    const QString fdf = run.dir.filePath("notes.fdf");
    window->imports().setPanelRunner([&](QFileDialog &panel) {
        EXPECT_EQ(QFileInfo(panel.selectedFiles().value(0)).fileName(), QStringLiteral("Book.fdf"));
        return QStringList{fdf};
    });
    window->imports().exportAnnotationsAsFDF();
    EXPECT_TRUE(QFileInfo(fdf).size() > 0);

    // Form data of a document without form fields: nothing written, and said.
    const QString csv = run.dir.filePath("values.csv");
    window->imports().setPanelRunner([&](QFileDialog &) { return QStringList{csv}; });
    window->imports().exportFormData();
    EXPECT_FALSE(QFileInfo::exists(csv));
    ASSERT_EQ(run.prompt.messages.size(), 1);
    EXPECT_TRUE(run.prompt.messages.front().startsWith(QStringLiteral("The form data could not be exported.")));
}

// What an import brings in is drawn; an import that fails draws nothing
// anew and is told.
TEST(DocumentImportsWindow, ImportedAnnotationsAreDrawnAndAFailedImportIsTold)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(2), "Book.pdf");
    const std::shared_ptr<PDFPage> first = window->documentPages().masterPDFDocument().pageAtIndex(0);
    first->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(100, 100, 20, 20)));
    QString chosen = run.dir.filePath("notes.fdf");
    window->imports().setPanelRunner([&](QFileDialog &) { return QStringList{chosen}; });
    window->imports().exportAnnotationsAsFDF();
    QSignalSpy redraws(&window->documentNotices().documentSignals(), &DocumentSignals::editingViewNeedsDisplay);

    window->imports().importFDF();
    EXPECT_EQ(first->annotations().size(), 2);
    EXPECT_EQ(redraws.count(), 1);

    redraws.clear();
    chosen = run.dir.filePath("missing.csv");
    window->imports().importFormData();
    EXPECT_EQ(redraws.count(), 0);
    ASSERT_EQ(run.prompt.messages.size(), 1);
    EXPECT_TRUE(run.prompt.messages.front().startsWith(QStringLiteral("The form data could not be imported.")));
}

} // namespace
