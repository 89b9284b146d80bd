/*
 * Runs a script's import in one blocking call. The argument names and then the paths are checked,
 * the "before" page becomes an index, and the "interleaving" list decides between a plain import,
 * an interleave by frequency and one by positions. The chosen task then runs to its end, and its
 * message, if there is one, is reported as a script error.
 */
#include "storage/import/ScriptImportCommand.h"

#include "platform/scripting/ScriptCommandErrors.h"

#include "storage/ScriptFilePath.h"

#include "document/DocumentParts.h"
#include "document/OVPagesCollection.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVDocumentInputKind.h"
#include "storage/import/OVFileImport.h"
#include "storage/import/OVFileInterleave.h"

#include <QFileInfo>

#include <optional>

namespace {

// The index of the page a script names by its page object; none when it
// names no page of document.
std::optional<int> pageIndexOf(DocumentParts &document, const QVariant &page)
{
    // A missing argument or an object of another class gives null here, which counts as no page
    // named.
    const auto *object = qobject_cast<OVPDFPageScriptObject *>(page.value<QObject *>());
    if (!object || !object->page())
        return std::nullopt;
    const int index = document.masterPDFDocument().indexForPage(object->page().get());
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

// Before the page given, else after the first page (at the start of an empty
// document).
int startIndexOf(DocumentParts &document, const QVariant &before)
{
    const int count = document.pages().countOfPages();
    const std::optional<int> index = pageIndexOf(document, before);
    if (index && *index >= 0 && *index <= count)
        return *index;
    return count > 0 ? 1 : 0;
}

// One number is a frequency; two or more are page numbers from 1, each the
// place after which a page goes.
std::unique_ptr<OVImportTask> importTask(DocumentParts &document, const QStringList &paths, int startIndex,
                                         const QVariantList &interleaving, const OVImportOptions &options)
{
    const UserDefaults &defaults = UserDefaults::standard();
    if (interleaving.isEmpty())
        return OVFileImport::importFiles(document, defaults, paths, startIndex, options);
    // A lone 0, or a lone value that is not a number, since toInt() makes it 0, is no frequency.
    // It falls through to the interleave below with no positions.
    if (interleaving.size() == 1 && interleaving.front().toInt() != 0)
        return OVFileInterleave::interleaveFilesWithFrequency(document, defaults, paths, startIndex,
                                                              interleaving.front().toInt(), options);
    QList<int> positions;
    // Scripts count pages from 1 and the interleave from 0: {2, 5} becomes {1, 4}.
    if (interleaving.size() > 1)
        for (const QVariant &number : interleaving)
            positions.append(number.toInt() - 1);
    return OVFileInterleave::interleaveFiles(document, defaults, paths, startIndex, positions, 1, options);
}

// A file, or a package, which is a folder.
bool isImportable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() || (info.isDir() && OVDocumentInputKindOfFile(path) == OVDocumentInputKind::Package);
}

} // namespace

QVariant ScriptImportCommand::run(DocumentParts &document, const QVariantMap &arguments)
{
    static const QStringList keys = {QStringLiteral("Files"), QStringLiteral("before"),
                                     QStringLiteral("interleaving")};
    // Keys must match exactly, upper and lower case included. One unknown key ends the command
    // before any path is looked at.
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        if (!keys.contains(it.key())) {
            ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                        tr("AN error occured while trying to import files."));
            return NotFound;
        }
    QStringList paths;
    for (const QVariant &file : arguments.value(QStringLiteral("Files")).toList()) {
        // A value that yields no path becomes an empty one, which isImportable() refuses, so it is
        // reported like a file that does not exist.
        const QString path = scriptFilePath(file).value_or(QString());
        // One unusable path ends the whole command with 0 while nothing has been read yet, so a
        // list is not imported up to its first bad entry.
        if (!isImportable(path)) {
            ScriptCommandErrors::report(6, tr("The file is not a file or alias."));
            return 0;
        }
        paths.append(path);
    }
    if (paths.isEmpty())
        return 0;
    const int startIndex = startIndexOf(document, arguments.value(QStringLiteral("before")));
    OVImportOptions options;
    // A script gets the problems as an error report below; an alert would put them to the user
    // instead.
    options.showsAlerts = false;
    const std::unique_ptr<OVImportTask> task = importTask(document, paths, startIndex,
                                                          arguments.value(QStringLiteral("interleaving")).toList(),
                                                          options);
    // run() rather than start(): the answer has to be ready when this function returns, and the
    // task lives only until then.
    const OVImportResult result = task->run();
    if (!result.errorMessage.isEmpty())
        ScriptCommandErrors::report(6, result.errorMessage);
    // The answer counts the paths given, not the pages inserted, and stays the same when the task
    // reported a problem. The cast gives it the type of NotFound.
    return qint64(paths.size());
}
