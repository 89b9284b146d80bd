#include "EditingRun.h"

#include "app/DocumentImports.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "app/DocumentWindow.h"
#include "platform/core/UndoManager.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Each command through its panel, answered with files of the run's folder:
// what the document holds after it, and after one undo.
TEST(DocumentImportsWindow, EachCommandChangesTheDocumentAsOneUndoStep)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3), "Book.pdf");
    PDFOrvelDocument &document = *window->document();
    const QString other = writeTestFile(run.dir, "other.pdf", PDFFixtures::textPDF(2));
    QStringList answer;
    window->imports().setPanelRunner([&](QFileDialog &) { return answer; });

    answer = {other};
    window->imports().importFiles();
    EXPECT_EQ(document.pages().countOfPages(), 5);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Import document"));
    document.undoManager().undo();
    EXPECT_EQ(document.pages().countOfPages(), 3);

    window->imports().interleaveFiles();
    EXPECT_EQ(document.pages().countOfPages(), 5);
    document.undoManager().undo();
    EXPECT_EQ(document.pages().countOfPages(), 3);

    // A cancelled panel changes nothing.
    answer = {};
    window->imports().importFiles();
    EXPECT_EQ(document.pages().countOfPages(), 3);
    EXPECT_FALSE(document.undoManager().canUndo());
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

} // namespace
