/*
 * Exposes the controller's open documents to JavaScript as a global "app" and reads them back
 * through script text. The first test moves the window's view and expects the script to see the
 * new page and the file's path. The second repeats the same reads and expects the host's count of
 * objects handed out to stand still.
 */
#include "EditingRun.h"

#include "app/ScriptApplicationObject.h"
#include "app/ScriptDocumentFiles.h"
#include "app/WindowScriptDocuments.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/scripting/ScriptHost.h"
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
    // The installed pointer refers to a local object, so it has to be withdrawn before the test
    // returns. The checks up to there are EXPECTs, which do not leave the function early.
    PDFOrvelDocumentScriptFiles::install(&files);
    QJSEngine engine;
    // The engine takes ownership of an object without a parent, so nothing here deletes it.
    engine.globalObject().setProperty(QStringLiteral("app"),
                                      engine.newQObject(new ScriptApplicationObject(documents)));
    const auto read = [&](const char *script) { return engine.evaluate(QString::fromLatin1(script)).toString(); };

    window->document()->setSelectedPageIndexes({});
    window->pdfView()->goToPage(window->document()->masterPDFDocument().pageAtIndex(2));
    // Script indexes count from zero: page index 2 reads as "2", and the last of four pages as
    // "3".
    EXPECT_EQ(read("app.documents[0].currentPage.index"), QStringLiteral("2"));
    window->pdfView()->goToLastPage();
    EXPECT_EQ(read("app.documents[0].currentPage.index"), QStringLiteral("3"));
    EXPECT_EQ(read("app.documents[0].filePath"), run.dir.filePath(QStringLiteral("Book.pdf")));
    PDFOrvelDocumentScriptFiles::install(nullptr);
}

// A script polling the application's documents, as one sent to the running
// window does, on a thread of its own; a method read each time it is called.
TEST(WindowScriptDocuments, ReadingTheDocumentsAgainAndAgainKeepsNothingMore)
{
    EditingRun run;
    ASSERT_TRUE(run.open(PDFFixtures::textPDF(2), "One.pdf"));
    ASSERT_TRUE(run.open(PDFFixtures::textPDF(3), "Two.pdf"));
    WindowScriptDocuments documents(run.controller);
    ScriptHost host([](const QString &) {});
    host.setGlobal(QStringLiteral("app"), host.engine().newQObject(new ScriptApplicationObject(documents)));
    const QStringList reads{QStringLiteral("app.documents.length"),
                            QStringLiteral("app.documents.map(d => d.pageCount).join()"),
                            QStringLiteral("app.activeDocument && app.activeDocument.pageCount"),
                            QStringLiteral("typeof app.open")};
    const auto evaluate = [&](const QString &script) {
        bool threw = false;
        const QJSValue result = host.evaluate(script, QString(), &threw);
        EXPECT_FALSE(threw) << script.toStdString() << ": " << result.toString().toStdString();
        return result.toString();
    };
    EXPECT_EQ(evaluate(reads[1]), QStringLiteral("2,3"));
    // The first pass lets every read create whatever objects it needs, so the count taken next is
    // a settled baseline.
    for (const QString &read : reads)
        evaluate(read);
    const size_t handedOut = host.objectsHandedOut();
    // Each read runs 50 times more, so one that handed out a new object per call would raise the
    // count by at least 50.
    for (const QString &read : reads)
        evaluate(QStringLiteral("for (let i = 0; i < 50; ++i) %1").arg(read));
    EXPECT_EQ(host.objectsHandedOut(), handedOut);
}

} // namespace
