/*
 * Turns a script's save call into one of three operations, chosen by which of the arguments are
 * present: Save with neither, SaveAs with a file alone, SaveTo with a type as well. The arguments
 * are checked and the path settled before the document is prepared or written, so a refused call
 * leaves it alone. After a successful save other than SaveTo, the caller is told the path.
 */
#include "storage/ScriptSaveCommand.h"

#include "platform/scripting/ScriptCommandErrors.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackage.h"
#include "storage/ScriptFilePath.h"

#include <QFileInfo>

namespace {

constexpr int FileError = 6;
constexpr int SaveError = 8;

} // namespace

// Returns the path unchanged only when it already has the package extension; run() relies on this
// to tell whether the document lives in a package. "Book" and "Book." both become "Book.pdfw".
std::optional<QString> ScriptSaveCommand::packagePath(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    if (extension.isEmpty())
        return (path.endsWith(QLatin1Char('.')) ? path : path + QLatin1Char('.')) + PDFOrvelPackage::Extension;
    if (extension != PDFOrvelPackage::Extension)
        return std::nullopt;
    return path;
}

void ScriptSaveCommand::run(PDFOrvelDocument &document, const QVariantMap &arguments, const Location &location)
{
    const bool hasFile = arguments.contains(QStringLiteral("File"));
    const bool hasType = arguments.contains(QStringLiteral("FileType"));
    // Saving in place writes a package, so only over a package: a document
    // read from a PDF must not have its PDF replaced by a folder.
    const bool inPlace = !location.currentPath.isEmpty() && PDFOrvelDocumentSaving::savesInPlace(document) &&
                         packagePath(location.currentPath) == location.currentPath;
    // A type asks for a copy, which needs a destination of its own, so it is refused without a
    // file even when saving in place would be possible.
    if (!hasFile && (hasType || !inPlace)) {
        ScriptCommandErrors::report(FileError, tr("Missing file argument."));
        return;
    }
    if (hasType && arguments.value(QStringLiteral("FileType")).toString() != PDFOrvelPackage::Extension) {
        ScriptCommandErrors::report(FileError, tr("Only the document type \"pdfw\" can be saved; export "
                                                  "other file types."));
        return;
    }
    std::optional<QString> path = location.currentPath;
    if (hasFile) {
        path = scriptFilePath(arguments.value(QStringLiteral("File")));
        if (!path) {
            ScriptCommandErrors::report(FileError, tr("The file is not a file or alias."));
            return;
        }
        path = packagePath(*path);
        if (!path) {
            ScriptCommandErrors::report(FileError, tr("Invalid file extension for this file type."));
            return;
        }
    }
    const OVSaveOperation operation = hasType ? OVSaveOperation::SaveTo
                                      : hasFile ? OVSaveOperation::SaveAs
                                                : OVSaveOperation::Save;
    // Has to come before the save, and only for a document that moves to the new path.
    if (operation == OVSaveOperation::SaveAs)
        PDFOrvelDocumentSaving::prepareSaveAs(document);
    QString reason;
    if (!PDFOrvelDocumentSaving::saveDocument(document, *path, operation, &reason)) {
        const QString title = hasType ? tr("Unable to export.") : tr("Unable to save.");
        ScriptCommandErrors::report(SaveError, reason.isEmpty() ? title : title + QLatin1Char(' ') + reason);
        return;
    }
    // A plain save also calls this, with the path the document already had.
    if (operation != OVSaveOperation::SaveTo && location.movedTo)
        location.movedTo(*path);
}
