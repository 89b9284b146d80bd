/*
 * Runs the script export, save and import commands, and the path, type and page range parsing
 * under export, against small documents and checks what they leave on disk. Most tests walk a
 * table of cases: a row supplies arguments, the command runs, and its result, error number, error
 * text and files are compared with the row. Errors are not returned but reported to the current
 * ScriptCommandErrors, so a RecordedError has to be installed with a Scope before a command runs.
 * Expected paths are relative to the test document's output folder and are made absolute just
 * before the call.
 */
#include "ExportTestDocument.h"
#include "PackageTestSupport.h"
#include "document/DocumentSettingsContext.h"

#include "document/OVDocumentFlags.h"
#include "platform/scripting/ScriptCommandErrors.h"
#include "storage/ScriptExportCommand.h"
#include "storage/ScriptFilePath.h"
#include "storage/import/ScriptImportCommand.h"
#include "storage/ScriptSaveCommand.h"

#include <QDirIterator>
#include <QUrl>

namespace {

// Keeps the last error reported. Number 0 with an empty message means that none was, which is what
// the succeeding rows compare against.
struct RecordedError final : ScriptCommandErrors
{
    void setScriptError(int n, const QString &text) override
    {
        number = n;
        message = text;
    }
    int number = 0;
    QString message;
};

// Every file under folder, relative to it, sorted.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Only files are listed, so a folder put in the way of an export does not show up in the
    // result, while a file in a subfolder appears as "Report/Report pages 1-10.pdf".
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order. Expected lists must follow plain string order, where a space
    // comes before a slash: "B [Odd Pages].pdf" precedes "B/B pages 1-2.pdf".
    files.sort();
    return files;
}

// Why a file could not be written over a folder of its name.
QString notAFile(const QString &name)
{
    // The name is the bare file name, even when the file lies in a subfolder; the export rows
    // append this text to the command's own error after a space.
    return QStringLiteral("“%1” is a folder, a pipe or a device, not a file, and is left as it is.").arg(name);
}

QString exportError(ScriptExportCommand::Error error, const QString &key = {})
{
    return ScriptExportCommand::errorText(error, key);
}

TEST(ScriptFilePath, PathsAndLocalFileURLsOnly)
{
    // An empty expectation means that no path comes back. File URLs are percent-decoded, other
    // schemes are refused both as text and as QUrl, and the number 12 is not turned into a file
    // named "12".
    const QList<std::pair<QVariant, QString>> cases{
        {"/a/b.pdf", "/a/b.pdf"},
        {"b.pdf", "b.pdf"},
        {"file:///a/b%20c.pdf", "/a/b c.pdf"},
        {QUrl::fromLocalFile("/a/b c.pdf"), "/a/b c.pdf"},
        {"http://host/b.pdf", {}},
        {QUrl("http://host/b.pdf"), {}},
        {"", {}},
        {12, {}},
        {QVariant(), {}},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(scriptFilePath(value).value_or(QString()), expected) << value.toString().toStdString();
}

TEST(ScriptExportDestination, ExtensionsAddedOrCheckedExactly)
{
    struct Case {
        const char *path, *type, *expected; // expected null: refused
    };
    // A missing extension is added, and a trailing dot does not double: "Out." becomes "Out.pdf".
    // An extension in capitals is accepted and kept, as in "Out.TIF", but mixed case such as
    // "Out.Pdf" is refused. The dot in "/d.x/Out" belongs to the folder and does not count as an
    // extension.
    const Case cases[] = {
        {"/d/Out", "xpPD", "/d/Out.pdf"},       {"/d/Out.", "xpPD", "/d/Out.pdf"},
        {"/d/Out.png", "xpJP", nullptr},        {"/d/Out.TIF", "xpTF", "/d/Out.TIF"},
        {"/d/Out", "xpTF", "/d/Out.tiff"},      {"/d/Out.Pdf", "xpPD", nullptr},
        {"/d/Out.jpeg", "xpJP", "/d/Out.jpeg"}, {"/d/Out.Jpg", "xpJP", nullptr},
        {"/d/Notes", "xpPT", "/d/Notes.txt"},   {"/d/Notes.RTF", "xpRT", "/d/Notes.RTF"},
        {"/d.x/Out", "xpPG", "/d.x/Out.png"},
    };
    for (const Case &c : cases) {
        const QByteArray type(c.type);
        // Packs the four characters with the first in the highest byte, so "xpPD" gives
        // 0x78705044. Going through quint8 keeps a signed char from spreading its sign bit into
        // the higher bytes.
        const auto code = quint32(quint8(type[0])) << 24 | quint32(quint8(type[1])) << 16 |
                          quint32(quint8(type[2])) << 8 | quint32(quint8(type[3]));
        const std::optional<ScriptExportCommand::Type> known = ScriptExportCommand::typeForCode(code);
        // Stops the test here, as the next statement dereferences the optional.
        ASSERT_TRUE(known) << c.type;
        const std::optional<QString> path = ScriptExportCommand::destinationPath(QString::fromUtf8(c.path), *known);
        EXPECT_EQ(path.value_or(QStringLiteral("(refused)")),
                  c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("(refused)"))
            << c.path << " as " << c.type;
    }
    EXPECT_FALSE(ScriptExportCommand::typeForCode(0x78705858)); // 'xpXX'
}

TEST(ScriptExportPageRanges, NumbersInOrderGivenWithinTheDocument)
{
    struct Case {
        QStringList ranges;
        int pageCount;
        QList<int> expected;
    };
    // Ranges are one-based and inclusive, the result zero-based. With 5 pages "0-2" is clipped to
    // pages 1 and 2, "9" gives nothing and "4-99" ends at page 5, hence 0, 1, 3, 4. Repeated pages
    // are kept, but the list stops at the document's page count: "1-3" twice in 4 pages gives 0,
    // 1, 2, 0.
    const QList<Case> cases{
        {{"2-3"}, 5, {1, 2}},          {{"3-2"}, 5, {}},
        {{"4", "1-2"}, 5, {3, 0, 1}},  {{"0-2", "9", "4-99"}, 5, {0, 1, 3, 4}},
        {{"x", "1-2-3", ""}, 5, {}},   {{"1-3", "1-3"}, 4, {0, 1, 2, 0}},
        {{" 2 - 2 "}, 3, {1}},          {{"-1"}, 3, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScriptExportCommand::pageIndexes(c.ranges, c.pageCount), c.expected) << c.ranges.join(',').toStdString();
}

TEST(ScriptExportCommand, WritesTheFilesAskedOrReportsWhy)
{
    struct Case {
        const char *what;
        int pageCount;
        QVariantMap arguments; // "to" relative to the output folder
        QStringList folders;   // made first, in the way of a file
        const char *file;      // made first, in the way of a folder
        // The number of files written, or 0 on failure: 25 pages in groups of 10 give 3.
        int result;
        int errorNumber;
        QString errorText;
        QStringList written;
    };
    using E = ScriptExportCommand;
    const QString extension = QStringLiteral("Invalid file extension for this file type.");
    // Splitting and grouping add up: 3 pages with both give the odd and even files plus groups 1-2
    // and 3, so 4 files. Images are numbered by their place in the export, not by page, so pages
    // 2-3 become "Out 1.png" and "Out 2.png".
    const QList<Case> cases{
        {"extension added", 2, {{"to", "Out"}, {"exportType", "xpPD"}}, {}, nullptr, 1, 0, {}, {"Out.pdf"}},
        {"PDF by default", 2, {{"to", "Out.pdf"}}, {}, nullptr, 1, 0, {}, {"Out.pdf"}},
        {"PNG asked as JPEG", 2, {{"to", "Out.png"}, {"exportType", "xpJP"}}, {}, nullptr, 0, 6, extension, {}},
        {"unknown key", 2, {{"to", "Out.pdf"}, {"colour", 1}}, {}, nullptr, 0, E::InvalidArgument,
         exportError(E::InvalidArgument, "colour"), {}},
        {"unknown type", 2, {{"to", "Out"}, {"exportType", "xpXX"}}, {}, nullptr, 0, E::InvalidArgument,
         exportError(E::InvalidArgument, "exportType"), {}},
        {"no destination", 2, {{"exportType", "xpPD"}}, {}, nullptr, 0, 6, "Missing file argument.", {}},
        {"25 pages by 10", 25, {{"to", "Report.pdf"}, {"groupSize", 10}}, {}, nullptr, 3, 0, {},
         {"Report/Report pages 1-10.pdf", "Report/Report pages 11-20.pdf", "Report/Report pages 21-25.pdf"}},
        {"by 1", 2, {{"to", "R.pdf"}, {"groupSize", 1}}, {}, nullptr, 2, 0, {}, {"R/R pages 1.pdf", "R/R pages 2.pdf"}},
        {"folder cannot be made", 3, {{"to", "Block.pdf"}, {"groupSize", 2}}, {}, "Block", 0,
         E::FolderFailed, exportError(E::FolderFailed), {}},
        {"exploded file cannot be written", 3, {{"to", "R.pdf"}, {"groupSize", 2}}, {"R/R pages 1-2.pdf"}, nullptr, 0,
         E::ExplodeFailed, exportError(E::ExplodeFailed) + " " + notAFile("R pages 1-2.pdf"), {}},
        {"odd and even", 3, {{"to", "Book.pdf"}, {"splitting", true}}, {}, nullptr, 2, 0, {},
         {"Book [Even Pages].pdf", "Book [Odd Pages].pdf"}},
        {"split and exploded", 3, {{"to", "B.pdf"}, {"splitting", true}, {"groupSize", 2}}, {}, nullptr, 4, 0, {},
         {"B [Even Pages].pdf", "B [Odd Pages].pdf", "B/B pages 1-2.pdf", "B/B pages 3.pdf"}},
        {"range of PNGs", 5, {{"to", "Out.png"}, {"exportType", "xpPG"}, {"pageRanges", QStringList{"2-3"}}}, {}, nullptr, 2,
         0, {}, {"Out 1.png", "Out 2.png"}},
        {"reversed range selects nothing", 5, {{"to", "Out.pdf"}, {"pageRanges", QStringList{"3-2"}}}, {}, nullptr, 0,
         E::NoDocument, exportError(E::NoDocument), {}},
        {"PDF cannot be written", 2, {{"to", "Taken.pdf"}}, {"Taken.pdf"}, nullptr, 0, E::SaveFailed,
         exportError(E::SaveFailed) + " " + notAFile("Taken.pdf"), {}},
        {"text", 2, {{"to", "Notes"}, {"exportType", "xpPT"}}, {}, nullptr, 1, 0, {}, {"Notes.txt"}},
        {"rich text", 2, {{"to", "Notes"}, {"exportType", "xpRT"}}, {}, nullptr, 1, 0, {}, {"Notes.rtf"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExportTestDocument doc(c.pageCount);
        // A folder bearing the target's name makes the write fail. mkpath also makes the parents,
        // so "R/R pages 1-2.pdf" leaves the folder R in place and only the file inside it is
        // blocked.
        for (const QString &folder : c.folders)
            QDir().mkpath(doc.path(folder));
        // Opening for writing creates an empty file, which is closed again when the temporary goes
        // at the end of the statement.
        if (c.file)
            QFile(doc.path(QString::fromUtf8(c.file))).open(QIODevice::WriteOnly);
        QVariantMap arguments = c.arguments;
        // Without this check operator[] would insert a "to" key, and the row without a destination
        // would no longer test a missing one.
        if (arguments.contains("to"))
            arguments["to"] = doc.path(arguments["to"].toString());
        RecordedError error;
        ScriptCommandErrors::Scope scope(&error);
        EXPECT_EQ(ScriptExportCommand::run(doc.document, arguments), c.result);
        EXPECT_EQ(error.number, c.errorNumber);
        EXPECT_EQ(error.message, c.errorText);
        QStringList written = filesUnder(doc.out.path());
        // The file placed in the way is listed too, and has to go before comparing with what the
        // export wrote.
        if (c.file)
            written.removeAll(QString::fromUtf8(c.file));
        EXPECT_EQ(written, c.written);
    }
}

TEST(ScriptExportCommand, ExportedPagesAreTheRangesPagesInOrder)
{
    ExportTestDocument doc(4);
    RecordedError error;
    ScriptCommandErrors::Scope scope(&error);
    // The ranges run backwards so that an export in document order would fail the test.
    const QVariantMap arguments{{"to", doc.path("Out.pdf")}, {"pageRanges", QStringList{"4", "2"}}};
    ASSERT_EQ(ScriptExportCommand::run(doc.document, arguments), 1) << error.message.toStdString();
    // The "-" makes pdftotext write to standard output, from which the order of the pages is read.
    const QString text = ExternalPDFTools::run(QStringLiteral("pdftotext"),
                                                  {QStringLiteral("%in"), QStringLiteral("-")},
                                                  readFile(doc.path("Out.pdf")))
                                .output;
    EXPECT_EQ(pageCountOf(readFile(doc.path("Out.pdf"))), 2);
    EXPECT_LT(text.indexOf("Page 4"), text.indexOf("Page 2")) << text.toStdString();
}

TEST(ScriptSaveCommand, OnlyPackagesAreSavedAndTheDocumentMovesOnlyOnSaveAs)
{
    struct Case {
        const char *what;
        QVariantMap arguments; // "File" relative to the output folder
        const char *currentPath; // relative to the output folder
        bool livesInPackage;
        int errorNumber;
        QString errorText;
        const char *written; // the package, or null
        // Whether the callback is told the new path. A save with "File" alone moves the document,
        // one that also gives "FileType" does not, and a save in place reports the path it already
        // had.
        bool moves;
    };
    // Refused arguments give error 6, a failed write error 8. "$OUT" stands for the output folder,
    // whose path is known only once the row runs.
    const QList<Case> cases{
        {"save as, extension added", {{"File", "Copy"}}, "", false, 0, {}, "Copy.pdfw", true},
        {"save to", {{"File", "Copy.pdfw"}, {"FileType", "pdfw"}}, "", false, 0, {}, "Copy.pdfw", false},
        {"in place, in its package", {}, "Doc.pdfw", true, 0, {}, "Doc.pdfw", true},
        {"in place, read from a PDF", {}, "Doc.pdf", false, 6, "Missing file argument.", nullptr, false},
        {"type without file", {{"FileType", "pdfw"}}, "", false, 6, "Missing file argument.", nullptr, false},
        {"nothing, never saved", {}, "", false, 6, "Missing file argument.", nullptr, false},
        {"PDF is exported, not saved", {{"File", "Copy.pdf"}, {"FileType", "pdf"}}, "", false, 6,
         "Only the document type \"pdfw\" can be saved; export other file types.", nullptr, false},
        {"extension differing in case", {{"File", "Copy.PDFW"}}, "", false, 6,
         "Invalid file extension for this file type.", nullptr, false},
        {"not a file", {{"File", 12}}, "", false, 6, "The file is not a file or alias.", nullptr, false},
        {"package cannot be written", {{"File", "No/Such/Copy.pdfw"}}, "", false, 8,
         "Unable to save. The folder “$OUT/No/Such” does not exist.", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExportTestDocument doc(2);
        QVariantMap arguments = c.arguments;
        // Only text is made a path. The number 12 must reach the command unchanged, and rows
        // without "File" must stay without it.
        if (arguments.value("File").metaType().id() == QMetaType::QString)
            arguments["File"] = doc.path(arguments["File"].toString());
        doc.held.settings().setRuntimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile, c.livesInPackage);
        // An empty string in the table becomes an empty path, the state of a document that was
        // never saved.
        const QString currentPath = *c.currentPath ? doc.path(QString::fromUtf8(c.currentPath)) : QString();
        QString movedTo;
        RecordedError error;
        ScriptCommandErrors::Scope scope(&error);
        // The callback writes to movedTo by reference; it stays empty if the command never calls
        // it, which the last check relies on.
        ScriptSaveCommand::run(doc.held.whole(), arguments,
                               {currentPath, [&](const QString &path) { movedTo = path; }});
        EXPECT_EQ(error.number, c.errorNumber);
        EXPECT_EQ(error.message, QString(c.errorText).replace(QStringLiteral("$OUT"), doc.out.path()));
        const QString package = c.written ? doc.path(QString::fromUtf8(c.written)) : QString();
        // A package is a folder, so a file inside it is looked for. After a refusal the output
        // folder must hold no entry, folders included, so a half-made package would be caught.
        if (c.written)
            EXPECT_TRUE(QFileInfo::exists(package + "/master.pdf"));
        else
            EXPECT_EQ(QDir(doc.out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(movedTo, c.moves ? package : QString());
    }
}

TEST(ScriptImportCommand, ArgumentsAreCheckedBeforeAnythingIsImported)
{
    // One document serves every row, as none may change it: its page count must still be 1 after
    // each.
    ExportTestDocument doc(1);
    struct Case {
        const char *what;
        QVariantMap arguments;
        qint64 result;
        int errorNumber;
        QString errorText;
    };
    // No row's file is ever created. The first row still expects the general failure and not the
    // missing file error, so the unknown key has to be noticed before the files are looked at.
    const QList<Case> cases{
        {"unknown key", {{"Files", QStringList{doc.path("a.pdf")}}, {"at", 1}}, ScriptImportCommand::NotFound,
         ScriptCommandErrors::CommandFailed, "AN error occured while trying to import files."},
        {"missing file", {{"Files", QStringList{doc.path("missing.pdf")}}}, 0, 6,
         "The file is not a file or alias."},
        {"no files", {{"Files", QStringList{}}}, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordedError error;
        ScriptCommandErrors::Scope scope(&error);
        EXPECT_EQ(ScriptImportCommand::run(doc.document, c.arguments).toLongLong(), c.result);
        EXPECT_EQ(error.number, c.errorNumber);
        EXPECT_EQ(error.message, c.errorText);
        EXPECT_EQ(doc.master().pageCount(), 1);
    }
}

TEST(ScriptImportCommand, APackageIsImportedLikeAFile)
{
    allowArchivedClasses();
    ExportTestDocument saved(3);
    const QString package = saved.path("Saved.pdfw");
    {
        // The block ends this Scope before the import installs its own, keeping the errors of the
        // two commands apart.
        RecordedError error;
        ScriptCommandErrors::Scope scope(&error);
        // Saving with "File" alone reports a move, so a callback that does nothing is passed.
        ScriptSaveCommand::run(saved.held.whole(), {{"File", package}}, {QString(), [](const QString &) {}});
        ASSERT_EQ(error.number, 0) << error.message.toStdString();
    }
    ExportTestDocument doc(1);
    RecordedError error;
    ScriptCommandErrors::Scope scope(&error);
    // The result counts the package as one file, though it brings 3 pages: 1 page before and 4
    // after.
    EXPECT_EQ(ScriptImportCommand::run(doc.document, {{"Files", QStringList{package}}}).toLongLong(), 1);
    EXPECT_EQ(error.number, 0) << error.message.toStdString();
    EXPECT_EQ(doc.master().pageCount(), 4);
}

} // namespace
