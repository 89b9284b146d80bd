/*
 * Checks what exports do when something other than a plain file already stands where they would
 * write. One test puts a named pipe there and expects a refusal that leaves the pipe as it was;
 * the other blocks the third file of a longer export with a folder and expects the earlier files
 * to stay and be named in the message. Both run a table of exporters through std::function, so
 * that different interfaces meet the same checks, and each row gets a new ExportTestDocument with
 * an empty output folder.
 */
#include "ExportTestDocument.h"

#include "storage/export/BitmapExporter.h"
#include "storage/export/ExplodeNaming.h"
#include "storage/export/PDFExporter.h"
#include "storage/export/TextExporter.h"
#include "storage/export/WholeFileWriting.h"

#include <functional>

#include <sys/stat.h>

namespace {

// Uses lstat, which does not follow symbolic links, so a link to a pipe does not count as one. A
// path that is missing or cannot be examined gives false.
bool isPipe(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST(ExportTarget, APipeWhereTheFileWouldGoIsRefusedAndLeftAlone)
{
    struct Case
    {
        const char *what;
        // The name the exporter ends up writing to, which for bitmaps differs from the name it is
        // given.
        const char *pipeName;
        std::function<ExportResult(ExportTestDocument &, const QString &chosen)> exportTo;
    };
    const Case cases[] = {
        {"PDF", "out.pdf",
         [](ExportTestDocument &test, const QString &chosen) {
             return run(PDFExporter(test.held.settings(), test.master()).planDocument(chosen));
         }},
        {"text", "out.txt",
         [](ExportTestDocument &test, const QString &chosen) {
             return TextExporter::saveDocumentText(test.master(), chosen);
         }},
        {"bitmaps", "out 1.png",
         [](ExportTestDocument &test, const QString &) {
             // The chosen path goes unused because the exporter puts the page number into the name
             // itself: given "out.png", it writes page 1 to "out 1.png", where the pipe is.
             BitmapExporter exporter(test.held.settings(), test.master());
             exporter.setFormat(PDFBitmapFormat::PNG);
             ExportProgress progress;
             return exporter.exportPages(test.path("out.png"), progress);
         }},
        {"data", "out.fdf",
         [](ExportTestDocument &, const QString &chosen) {
             return writeWholeFile(chosen, "data", QStringLiteral("Not written: %1"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExportTestDocument test(1);
        const QString pipe = test.path(QString::fromUtf8(c.pipeName));
        // Opening a pipe for writing normally waits for a reader, and there is none here, so an
        // exporter that opened it could hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const ExportResult result = c.exportTo(test, pipe);
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.errorMessage.contains(QString::fromUtf8(c.pipeName))) << result.errorMessage.toStdString();
        EXPECT_TRUE(result.writtenFiles.isEmpty());
        EXPECT_TRUE(isPipe(pipe));
        // QDir::System is needed for the pipe to be listed at all, and QDir::Hidden makes a
        // leftover temporary file with a leading dot show up too.
        const QDir out(test.out.path());
        EXPECT_EQ(out.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(c.pipeName)});
    }
}

// A folder where the third file of an export would go makes writing it fail.
TEST(ExportTarget, AFileThatCannotBeWrittenEndsTheExportAndTheMessageNamesTheFilesWritten)
{
    struct Case
    {
        const char *what;
        const char *blocked;
        std::function<ExportResult(ExportTestDocument &)> exportAll;
        // In code point order, because it is compared with the sorted list from writtenNames().
        QStringList written;
    };
    const Case cases[] = {
        {"page by page",
         "out 3.png",
         [](ExportTestDocument &test) {
             BitmapExporter exporter(test.held.settings(), test.master());
             exporter.setFormat(PDFBitmapFormat::PNG);
             ExportProgress progress;
             return exporter.exportPages(test.path("out.png"), progress);
         },
         {"out 1.png", "out 2.png"}},
        {"split",
         "out 5-6.pdf",
         [](ExportTestDocument &test) {
             ExplodeNaming naming;
             naming.basePath = test.path("out.pdf");
             naming.pagesPerFile = 2;
             return run(PDFExporter(test.held.settings(), test.master()).planExplode(naming));
         },
         {"out 1-2.pdf", "out 3-4.pdf"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Eight pages leave work after the blocked file: pages 4 to 8, or with two pages per file
        // "out 7-8.pdf". If the export went on past the failure, those names would appear in the
        // folder.
        ExportTestDocument test(8);
        ASSERT_TRUE(QDir(test.out.path()).mkdir(QString::fromUtf8(c.blocked)));
        const ExportResult result = c.exportAll(test);
        EXPECT_FALSE(result.succeeded());
        // writtenNames() lists files only, so the blocking folder does not show up in it.
        EXPECT_EQ(test.writtenNames(), c.written);
        EXPECT_EQ(result.writtenFiles.size(), c.written.size());
        for (const QString &name : c.written)
            EXPECT_TRUE(result.errorMessage.contains("“" + name + "”")) << result.errorMessage.toStdString();
    }
}

} // namespace
