#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class PDFOrvelDocument;

// The document's save command for scripts: "File" (a path or file URL) and
// "FileType". Only the package type "pdfw" is written here; other formats
// go through the export command. Without "FileType" the document is saved
// as the package at "File" and lives there from then on; with it a copy is
// written and the document stays where it was. Without either, a document
// that lives in a package is saved there; any other needs "File". Failures
// go to the current script command.
class ScriptSaveCommand
{
    Q_DECLARE_TR_FUNCTIONS(ScriptSaveCommand)
public:
    struct Location
    {
        // Where the document lives now; empty for one never saved.
        QString currentPath;
        // Told the package the document now lives in.
        std::function<void(const QString &path)> movedTo;
    };

    // path with ".pdfw" added when it has no extension; none when it has
    // another one (the comparison is exact).
    static std::optional<QString> packagePath(const QString &path);

    static void run(PDFOrvelDocument &document, const QVariantMap &arguments, const Location &location);
};
