/*
 * Runs imports of files and folders into a small document and checks the pages, outline, undo
 * stack and messages that result. Most tests build an ImportTestDocument, write source files into
 * its temporary folder, import them and compare pageNames() with the expected list of "source
 * name:page text". An import is either run() on the spot, which returns its result, or started
 * with start(), after which the result arrives through the finished signal. The interleaving order
 * is also tested by itself, with letters for document pages and numbers for source pages, before
 * one test applies it to a real document.
 */
#include "storage/import/OVFileImport.h"
#include "storage/import/OVFileInterleave.h"
#include "storage/import/OVInterleaveOrder.h"

#include "ImportTestSupport.h"

#include "support/TestFiles.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The outline as "label>page" items, children in parentheses.
QString outlineShape(const DocumentPagesContext &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    // The lambda calls itself for nested items, so it needs a declared std::function type; with
    // auto it could not name itself in its own initialiser. Item A on page 0 with children X and Y
    // on pages 1 and 2 comes out as A>0(X>1 Y>2).
    std::function<QString(const PDFOutline &)> shape = [&](const PDFOutline &parent) {
        QStringList items;
        for (int child = 0; child < parent.numberOfChildren(); ++child) {
            const auto item = parent.childAtIndex(child);
            // An item without a destination goes on with a null page, so that the missing
            // destination is not dereferenced.
            const auto page = item->destination() ? item->destination()->page() : nullptr;
            // The number is the page's current place in the master, so an item whose page was
            // pushed back by an import shows a higher number than before.
            QString text = item->label() + QLatin1Char('>') + QString::number(master.indexForPage(page.get()));
            if (item->numberOfChildren() > 0)
                text += QLatin1Char('(') + shape(*item) + QLatin1Char(')');
            items.append(text);
        }
        return items.join(QLatin1Char(' '));
    };
    // A document without an outline gives an empty string, so it can be compared before and after
    // like the others.
    const auto root = master.outlineRoot();
    return root ? shape(*root) : QString();
}

// The natural order is p1, p2, p3 notes, p4, p10, where comparing names character by character
// would put p10 before p2. Index 1 places the lot between the first and second page of the
// document.
TEST(ImportFiles, FolderGoesInAtIndexInNaturalOrderAsOneUndoStep)
{
    ImportTestDocument test(3);
    // p10 is written first and p1 last, so the order in which the files were made does not give
    // the expected pages either.
    test.writePDF(QStringLiteral("scans/p10.pdf"), 1);
    test.writePDF(QStringLiteral("scans/p2.pdf"), 2);
    test.writePDF(QStringLiteral("scans/p1.pdf"), 1);
    writeTestFile(test.dir, QStringLiteral("scans/p3 notes.txt"), QByteArray("Some notes"));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    writeTestFile(test.dir, QStringLiteral("scans/p4.png"), pngFileBytes(image));
    // Neither this file nor the hidden PDF adds a page or an error message. The count is p1, p2,
    // the notes, the image and p10: 1 + 2 + 1 + 1 + 1 = 6.
    writeTestFile(test.dir, QStringLiteral("scans/data.xyz"), QByteArray("\x01\x02", 2));
    writeTestFile(test.dir, QStringLiteral("scans/.hidden.pdf"), PDFFixtures::textPDF(1));
    const QStringList before = test.pageNames();

    const OVImportResult result = OVFileImport::importFiles(test.document, test.defaults.defaults,
                                                            {QDir(test.dir.path()).filePath(QStringLiteral("scans"))},
                                                            1, quietly())
                                      ->run();

    // A text's pages hold it in text boxes and carry no source name; an
    // image's page shows no text.
    EXPECT_EQ(result.insertedCount, 6);
    EXPECT_TRUE(result.errorMessage.isEmpty()) << result.errorMessage.toStdString();
    EXPECT_EQ(test.pageNames(), QStringList({"doc:Page 1", "p1:Page 1", "p2:Page 1", "p2:Page 2", ":", "p4:",
                                             "p10:Page 1", "doc:Page 2", "doc:Page 3"}));
    // The name is in the plural for this folder of several files; the outline test below expects
    // the singular for one file.
    EXPECT_EQ(test.held.undo().undoManager().undoActionName(), QStringLiteral("Import documents"));
    // The test document does not group changes by event, so an import that registered several
    // steps would still have some left after this one undo, and canUndo() would show it.
    test.held.undo().undoManager().undo();
    EXPECT_EQ(test.pageNames(), before);
    EXPECT_FALSE(test.held.undo().undoManager().canUndo());
}

TEST(ImportFiles, ChosenFilesKeepTheirOrderUnlessSortedByName)
{
    for (const bool sortByName : {false, true}) {
        ImportTestDocument test(1);
        // b10 is chosen before b9 so that the two passes must differ: unsorted keeps b10 first,
        // while sorting by name compares 9 with 10 as numbers and puts b9 first.
        const QStringList files{test.writePDF(QStringLiteral("b10.pdf"), 1), test.writePDF(QStringLiteral("b9.pdf"), 1)};
        OVImportOptions options = quietly();
        options.sortByName = sortByName;
        OVFileImport::importFiles(test.document, test.defaults.defaults, files, 1, options)->run();
        EXPECT_EQ(test.pageNames(), sortByName ? QStringList({"doc:Page 1", "b9:Page 1", "b10:Page 1"})
                                               : QStringList({"doc:Page 1", "b10:Page 1", "b9:Page 1"}));
    }
}

// The title "Report.doc" gives the source name "Report", without its extension. With the rule
// inverted the file's own name, "annual-2026", is used although a title is there.
TEST(ImportFiles, SourceNameIsTheTitleUnlessTheRuleIsInverted)
{
    for (const bool inverts : {false, true}) {
        ImportTestDocument test(1);
        const QString path = QDir(test.dir.path()).filePath(QStringLiteral("annual-2026.pdf"));
        {
            // The PDF lives only in this block, so the import reads what was written to disk while
            // no other object for that file is held here.
            const auto pdf = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(1));
            pdf->setDocumentAttributes({{PDFDocumentTitleAttribute, QStringLiteral("Report.doc")}});
            ASSERT_TRUE(pdf->writeToFile(path));
        }
        OVImportOptions options = quietly();
        options.invertsSourceNameRule = inverts;
        OVFileImport::importFiles(test.document, test.defaults.defaults, {path}, 0, options)->run();
        EXPECT_EQ(test.pageNames().first(), inverts ? QStringLiteral("annual-2026:Page 1")
                                                    : QStringLiteral("Report:Page 1"));
    }
}

struct OutlineCase
{
    const char *name;
    // Label and page index of each top-level item, counted before the import.
    QList<std::pair<QString, int>> documentOutline;
    int startIndex;
    // Written as outlineShape() writes it, with the page numbers after the import.
    QString expected;
};

// Each case imports a two-page file whose items X and Y point to its first and second page. Undo
// must take back pages and outline together, and redo must bring the same merged outline again.
TEST(ImportFilesOutline, MergedWhereThePagesWentAndUndoneWithThem)
{
    // In the first case the two pages go in at 1, so B moves from page 1 to 3 and C from 2 to 4,
    // and X and Y stand before B. In the second no item points to old page 1, so X and Y become
    // children of A, the nearest one before. In the fourth there is no item before either, so they
    // follow C.
    const QList<OutlineCase> cases{
        {"before the item of the page that follows", {{"A", 0}, {"B", 1}, {"C", 2}}, 1,
         "A>0 X>1 Y>2 B>3 C>4"},
        {"among the children of the nearest page before", {{"A", 0}, {"C", 2}}, 1, "A>0(X>1 Y>2) C>4"},
        {"after the items when appended", {{"A", 0}}, 3, "A>0 X>3 Y>4"},
        {"after the items when none leads to the following page or one before", {{"C", 2}}, 1, "C>4 X>1 Y>2"},
        {"into a document without outline", {}, 0, "X>0 Y>1"},
    };
    for (const OutlineCase &outlineCase : cases) {
        SCOPED_TRACE(outlineCase.name);
        ImportTestDocument test(3);
        ImportTestDocument::addOutline(test.held.pages().masterPDFDocument(), outlineCase.documentOutline);
        // Taken after the document's own outline is set and before the import, as this is the
        // state undo has to restore.
        const QString before = outlineShape(test.held.pages());
        const QString file = test.writePDF(QStringLiteral("part.pdf"), 2, {{"X", 0}, {"Y", 1}});

        OVFileImport::importFiles(test.document, test.defaults.defaults, {file}, outlineCase.startIndex, quietly())
            ->run();
        EXPECT_EQ(outlineShape(test.held.pages()), outlineCase.expected);
        EXPECT_EQ(test.held.undo().undoManager().undoActionName(), QStringLiteral("Import document"));

        test.held.undo().undoManager().undo();
        EXPECT_EQ(outlineShape(test.held.pages()), before);
        EXPECT_EQ(test.held.pages().masterPDFDocument().pageCount(), 3);
        test.held.undo().undoManager().redo();
        EXPECT_EQ(outlineShape(test.held.pages()), outlineCase.expected);
    }
}

// Two of three files fail, each for its own reason, yet there is one message for both and the good
// file still goes in.
TEST(ImportFilesFailures, LockedAndUnreadableFilesAreToldOnceAndTheRestGoesIn)
{
    ImportTestDocument test(1);
    const QString locked = QDir(test.dir.path()).filePath(QStringLiteral("secret.pdf"));
    {
        const auto pdf = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(1));
        ASSERT_TRUE(pdf->writeToFile(locked, {{PDFDocumentUserPasswordOption, QStringLiteral("pw")},
                                              {PDFDocumentOwnerPasswordOption, QStringLiteral("owner")}}));
    }
    // It starts like a PDF but has no objects or page tree behind the header, so it has to fail on
    // reading and not on its extension.
    const QString broken = writeTestFile(test.dir, QStringLiteral("broken.pdf"), QByteArray("%PDF-1.4 nothing"));
    const QString good = test.writePDF(QStringLiteral("good.pdf"), 1);

    // The default options are used here, not quietly(), so that the message reaches the prompt of
    // the test document.
    const OVImportResult result =
        OVFileImport::importFiles(test.document, test.defaults.defaults, {locked, broken, good}, 0)->run();

    EXPECT_EQ(result.insertedCount, 1);
    EXPECT_EQ(test.pageNames(), QStringList({"good:Page 1", "doc:Page 1"}));
    // This has to be an ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(test.prompt.messages.size(), 1);
    const QString message = test.prompt.messages.first();
    EXPECT_TRUE(message.contains(QStringLiteral("Locked PDF documents cannot be imported."))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("broken.pdf"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("good.pdf"))) << message.toStdString();
}

// With alerts off the failure is told in the result alone: errorMessage is filled, the prompt
// stays empty, and no undo step is left for an import that inserted nothing.
TEST(ImportFilesFailures, NothingReadableChangesNothing)
{
    ImportTestDocument test(2);
    const QString broken = writeTestFile(test.dir, QStringLiteral("broken.pdf"), QByteArray("not a pdf"));
    const OVImportResult result =
        OVFileImport::importFiles(test.document, test.defaults.defaults, {broken}, 0, quietly())->run();
    EXPECT_FALSE(result.changedDocument());
    EXPECT_FALSE(result.errorMessage.isEmpty());
    EXPECT_EQ(test.held.pages().masterPDFDocument().pageCount(), 2);
    EXPECT_FALSE(test.held.undo().undoManager().canUndo());
    EXPECT_TRUE(test.prompt.messages.isEmpty());
}

// The import is cancelled when the first of two files is reported done. That file has been dealt
// with by then, but its page must not appear in the document.
TEST(ImportFilesTask, CancelledImportLeavesTheDocumentAsItWas)
{
    ImportTestDocument test(2);
    const QStringList files{test.writePDF(QStringLiteral("a.pdf"), 1), test.writePDF(QStringLiteral("b.pdf"), 1)};
    const auto task = OVFileImport::importFiles(test.document, test.defaults.defaults, files, 0, quietly());
    // The spy must be attached before start(), or an early signal would go unrecorded.
    QSignalSpy finished(task.get(), &OVImportTask::finished);
    QObject::connect(task.get(), &OVImportTask::progress, task.get(), [&](int done, int total) {
        EXPECT_EQ(total, 2);
        if (done == 1)
            task->cancel();
    });
    task->start();
    // wait() runs an event loop and returns true only for a signal that arrives while it waits, so
    // finished must come after start() has returned.
    ASSERT_TRUE(finished.wait(10000));
    const auto result = finished.first().first().value<OVImportResult>();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(test.pageNames(), QStringList({"doc:Page 1", "doc:Page 2"}));
    EXPECT_FALSE(test.held.undo().undoManager().canUndo());
}

TEST(ImportFilesTask, StartedImportReportsProgressAndItsResult)
{
    ImportTestDocument test(1);
    const QStringList files{test.writePDF(QStringLiteral("a.pdf"), 2), test.writePDF(QStringLiteral("b.pdf"), 1)};
    const auto task = OVFileImport::importFiles(test.document, test.defaults.defaults, files, 1, quietly());
    QSignalSpy progress(task.get(), &OVImportTask::progress);
    QSignalSpy finished(task.get(), &OVImportTask::finished);
    task->start();
    ASSERT_TRUE(finished.wait(10000));
    // Progress is told once for each file, not for each page: two signals for three inserted
    // pages.
    EXPECT_EQ(progress.size(), 2);
    EXPECT_EQ(finished.first().first().value<OVImportResult>().insertedCount, 3);
    EXPECT_EQ(test.pageNames(), QStringList({"doc:Page 1", "a:Page 1", "a:Page 2", "b:Page 1"}));
}

TEST(ImportFilesTask, ALongFileIsReadPageByPageAndCanBeCancelledBetweenItsPages)
{
    const struct {
        const char *name;
        // Pages are told from 1, so 0 matches none of them.
        int cancelAtPage; // 0: never
        QList<int> pagesTold;
    } cases[] = {
        {"read whole", 0, {1, 2, 3, 4, 5}},
        {"cancelled after its first page", 1, {1}},
        {"cancelled before its last page", 4, {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportTestDocument test(2);
        // The outline item is there for the cancelled cases, which check that no outline reaches
        // the document.
        const QString file = test.writePDF(QStringLiteral("long.pdf"), 5, {{"Chapter", 3}});
        const auto task = OVFileImport::importFiles(test.document, test.defaults.defaults, {file}, 1, quietly());
        QList<int> pagesTold;
        QObject::connect(task.get(), &OVImportTask::pageProgress, task.get(),
                         [&](const QString &path, int page, int pageCount) {
                             EXPECT_EQ(path, file);
                             EXPECT_EQ(pageCount, 5);
                             pagesTold.append(page);
                             if (page == c.cancelAtPage)
                                 task->cancel();
                         });
        QSignalSpy finished(task.get(), &OVImportTask::finished);
        task->start();
        ASSERT_TRUE(finished.wait(10000));
        const auto result = finished.first().first().value<OVImportResult>();
        // Cancelling from within the report of a page stops the reading before the next: after
        // cancelling at 4 the list ends with 4 and page 5 is not told.
        EXPECT_EQ(pagesTold, c.pagesTold);
        EXPECT_EQ(result.cancelled, c.cancelAtPage != 0);
        if (result.cancelled) {
            // Even with four of five pages read, neither pages, undo step nor outline may be left
            // behind.
            EXPECT_EQ(test.pageNames(), QStringList({"doc:Page 1", "doc:Page 2"}));
            EXPECT_FALSE(test.held.undo().undoManager().canUndo());
            EXPECT_FALSE(test.held.pages().masterPDFDocument().outlineRoot());
        } else {
            EXPECT_EQ(test.pageNames(), QStringList({"doc:Page 1", "long:Page 1", "long:Page 2", "long:Page 3",
                                                     "long:Page 4", "long:Page 5", "doc:Page 2"}));
            EXPECT_TRUE(test.held.undo().undoManager().canUndo());
        }
    }
}

// Document pages A B C D…, source pages 1 2 3…
QString interleaved(int documentCount, int sourceCount, const QList<int> &selection, int groupSize)
{
    QStringList names;
    // Both kinds of entry count from 0, so source index 0 prints as 1 and document index 0 as A.
    // The letters suffice for 26 document pages.
    for (const OVInterleaveEntry &entry : OVInterleaveOrder(documentCount, sourceCount, selection, groupSize))
        names.append(entry.fromSource ? QString::number(entry.index + 1) : QString(QChar('A' + entry.index)));
    return names.join(QLatin1Char(' '));
}

// Without a selection a group of source pages goes before each document page. With one, the first
// group follows the first selected page; several selected pages take one group each, and a single
// one lets the groups go on after each later page.
TEST(ImportFilesInterleave, OrderFollowsSelectionAndGroupSize)
{
    struct Case
    {
        int documentCount, sourceCount;
        // Indexes of document pages, counted from 0.
        QList<int> selection;
        int groupSize;
        QString expected;
    };
    // Source pages left at the last place for a group go in there together: for 3 and 8 pages,
    // selection 0 and 1 and groups of 3, A is followed by 1 to 3 and B by 4 to 8. A group size of
    // 0 works as 1, and a selected index of 7 in three pages works as no selection.
    const QList<Case> cases{
        {4, 4, {}, 1, "1 A 2 B 3 C 4 D"},
        {4, 4, {0}, 1, "A 1 B 2 C 3 D 4"},
        {4, 4, {0, 2}, 1, "A 1 B C 2 3 4 D"},
        {4, 5, {}, 2, "1 2 A 3 4 B 5 C D"},
        {4, 7, {}, 3, "1 2 3 A 4 5 6 B 7 C D"},
        {2, 7, {0}, 2, "A 1 2 B 3 4 5 6 7"},
        {3, 8, {0, 1}, 3, "A 1 2 3 B 4 5 6 7 8 C"},
        {4, 2, {1}, 0, "A B 1 C 2 D"},
        {2, 5, {}, 1, "1 A 2 B 3 4 5"},
        {0, 3, {}, 2, "1 2 3"},
        {3, 2, {7}, 1, "1 A 2 B C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(interleaved(c.documentCount, c.sourceCount, c.selection, c.groupSize), c.expected)
            << c.expected.toStdString();
}

TEST(ImportFilesInterleave, FrequencyPutsOnePageAfterEveryFewAndTheRestAtTheEnd)
{
    struct Case
    {
        int documentCount, sourceCount, start, frequency;
        QString expected;
    };
    // The first case starts after one document page and then goes on after every two: A 1 B C 2 D.
    // Source pages that outlast the document follow at its end, and a start of 9 in two pages puts
    // the source page after both.
    const QList<Case> cases{
        {4, 2, 1, 2, "A 1 B C 2 D"},
        {2, 4, 1, 1, "A 1 B 2 3 4"},
        {3, 2, 0, 1, "1 A 2 B C"},
        {0, 2, 1, 3, "1 2"},
        {2, 1, 9, 1, "A B 1"},
    };
    for (const Case &c : cases) {
        QStringList names;
        for (const OVInterleaveEntry &entry :
             OVFrequencyInterleaveOrder(c.documentCount, c.sourceCount, c.start, c.frequency))
            names.append(entry.fromSource ? QString::number(entry.index + 1) : QString(QChar('A' + entry.index)));
        EXPECT_EQ(names.join(QLatin1Char(' ')), c.expected) << c.expected.toStdString();
    }
}

// Five source pages in groups of two go before the three document pages as 2, 2 and 1. One undo
// must take all five out again, although they went in at three separate places.
TEST(ImportFilesInterleave, FileInterleavedInGroupsAndUndoneInOneStep)
{
    ImportTestDocument test(3);
    const QString file = test.writePDF(QStringLiteral("s.pdf"), 5);
    const QStringList before = test.pageNames();

    const OVImportResult result =
        OVFileInterleave::interleaveFiles(test.document, test.defaults.defaults, {file}, 0, {}, 2, quietly())->run();

    EXPECT_EQ(result.insertedCount, 5);
    EXPECT_EQ(test.pageNames(), QStringList({"s:Page 1", "s:Page 2", "doc:Page 1", "s:Page 3", "s:Page 4",
                                             "doc:Page 2", "s:Page 5", "doc:Page 3"}));
    EXPECT_EQ(test.held.undo().undoManager().undoActionName(), QStringLiteral("Interleave document"));
    test.held.undo().undoManager().undo();
    EXPECT_EQ(test.pageNames(), before);
}

} // namespace
