/*
 * Checks the keys of a script's import call and then its files, and reports the first problem to
 * the current script command.
 */
#include "storage/ScriptImportCommand.h"

#include "platform/scripting/ScriptCommandErrors.h"

#include "storage/ScriptFilePath.h"

#include <QFileInfo>

QVariant ScriptImportCommand::run(PDFOrvelDocument &, const QVariantMap &arguments)
{
    static const QStringList keys = {QStringLiteral("Files"), QStringLiteral("before"),
                                     QStringLiteral("interleaving")};
    // An unknown key is answered with NotFound, unlike the file checks below, which answer 0.
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        if (!keys.contains(it.key())) {
            ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                        tr("AN error occured while trying to import files."));
            return NotFound;
        }
    const QVariantList files = arguments.value(QStringLiteral("Files")).toList();
    // A value that names no local path becomes an empty one, for which isFile() is false, so one
    // test covers wrong values, missing files and folders.
    for (const QVariant &file : files)
        if (!QFileInfo(scriptFilePath(file).value_or(QString())).isFile()) {
            ScriptCommandErrors::report(6, tr("The file is not a file or alias."));
            return 0;
        }
    // Pages are read from other files by the document's importer, which
    // this build does not have yet: no file can be loaded.
    if (!files.isEmpty())
        ScriptCommandErrors::report(6, tr("The files could not be loaded for import."));
    return 0;
}
