#include "storage/ScriptImportCommand.h"

#include "platform/scripting/ScriptCommandErrors.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QString localPath(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QUrl)
        return value.toUrl().toLocalFile();
    const QString text = value.toString();
    return text.startsWith(QLatin1String("file:")) ? QUrl(text).toLocalFile() : text;
}

} // namespace

QVariant ScriptImportCommand::run(PDFOrvelDocument &, const QVariantMap &arguments)
{
    static const QStringList keys = {QStringLiteral("Files"), QStringLiteral("before"),
                                     QStringLiteral("interleaving")};
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        if (!keys.contains(it.key())) {
            ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                        tr("AN error occured while trying to import files."));
            return NotFound;
        }
    const QVariantList files = arguments.value(QStringLiteral("Files")).toList();
    for (const QVariant &file : files)
        if (!QFileInfo(localPath(file)).isFile()) {
            ScriptCommandErrors::report(6, tr("The file is not a file or alias."));
            return 0;
        }
    // Pages are read from other files by the document's importer, which
    // this build does not have yet: no file can be loaded.
    if (!files.isEmpty())
        ScriptCommandErrors::report(6, tr("The files could not be loaded for import."));
    return 0;
}
