#pragma once

#include <QCoreApplication>
#include <QVariant>
#include <QVariantMap>

class DocumentParts;

// The document's import command for scripts: "Files" (paths or file URLs),
// "before" (a page) and "interleaving" (numbers). Arguments are checked
// before anything is imported: another key imports nothing and answers
// 2147483647. The answer is otherwise the count of files.
class ScriptImportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ScriptImportCommand)
public:
    static constexpr qint64 NotFound = 2147483647;

    static QVariant run(DocumentParts &document, const QVariantMap &arguments);
};
