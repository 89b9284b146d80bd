#include "EditingRun.h"

#include "app/ScriptApplicationObject.h"
#include "app/ScriptDocumentFiles.h"
#include "app/WindowScriptDocuments.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QJSEngine>

namespace {

// A script sent to the running application sees the document of the window:
// the page it shows and the file it lives in.
TEST(WindowScriptDocuments, TheCurrentPageIsTheOneTheWindowShowsAndTheFileItsOwn)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(4), "Book.pdf");
    ASSERT_TRUE(window);
    WindowScriptDocuments documents(run.controller);
    ScriptDocumentFiles files([&](const PDFOrvelDocument &document) { return documents.filePath(document); },
                              [](PDFOrvelDocument &, const QString &) {});
    PDFOrvelDocumentScriptFiles::install(&files);
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("app"),
                                      engine.newQObject(new ScriptApplicationObject(documents)));
    const auto read = [&](const char *script) { return engine.evaluate(QString::fromLatin1(script)).toString(); };

    window->document()->setSelectedPageIndexes({});
    window->pdfView()->goToPage(window->document()->masterPDFDocument().pageAtIndex(2));
    EXPECT_EQ(read("app.documents[0].currentPage.index"), QStringLiteral("2"));
    window->pdfView()->goToLastPage();
    EXPECT_EQ(read("app.documents[0].currentPage.index"), QStringLiteral("3"));
    EXPECT_EQ(read("app.documents[0].filePath"), run.dir.filePath(QStringLiteral("Book.pdf")));
    PDFOrvelDocumentScriptFiles::install(nullptr);
}

} // namespace
