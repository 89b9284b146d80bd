/*
 * Checks how the script commands for saving, exporting and importing reach the installed storage
 * handler and how its failures come back to the script. A recording handler answers each command
 * with its name and target, and a small fixture puts a document into a script host as "doc". The
 * handler is installed for the whole program, so each test installs its own and takes it away
 * before it ends.
 */
#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentScriptFiles.h"
#include "document/PDFOrvelDocumentScriptObject.h"
#include "platform/core/UserDefaults.h"
#include "platform/scripting/ScriptCommandErrors.h"
#include "platform/scripting/ScriptHost.h"

#include <QJSEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers every command with its name and the arguments' "to", failing
// when asked to.
class RecordingFiles final : public PDFOrvelDocumentScriptFiles
{
public:
    QVariant save(PDFOrvelDocument &, const QVariantMap &arguments) override { return answer("save", arguments); }
    QVariant exportDocument(DocumentParts &, const QVariantMap &arguments) override
    {
        return answer("export", arguments);
    }
    QVariant importFiles(DocumentParts &, const QVariantMap &arguments) override { return answer("import", arguments); }

private:
    static QVariant answer(const char *command, const QVariantMap &arguments)
    {
        // The script's catch sees this number as e.number and the text as e.message.
        if (arguments.value(QStringLiteral("fail")).toBool())
            ScriptCommandErrors::report(8, QStringLiteral("Unable to export."));
        // Without a "to" argument the answer ends in the space, as in "export ".
        return QStringLiteral("%1 %2").arg(QLatin1String(command), arguments.value(QStringLiteral("to")).toString());
    }
};

struct ScriptedDocument
{
    // Members are destroyed in reverse: the script host goes before the document its object refers
    // to, and the document before its settings.
    QTemporaryDir settingsDir;
    UserDefaults defaults{settingsDir.filePath(QStringLiteral("test.defaults"))};
    // Held by pointer so that a test can destroy the document while the script still has its
    // object.
    std::unique_ptr<PDFOrvelDocument> document = std::make_unique<PDFOrvelDocument>(defaults);
    ScriptHost host{[](const QString &) {}};
    ScriptedDocument()
    {
        host.setGlobal(QStringLiteral("doc"), PDFOrvelDocumentScriptObject::scriptValue(host.engine(), document.get()));
    }
    QString evaluate(const char *source) { return host.evaluate(QString::fromUtf8(source)).toString(); }
};

TEST(DocumentScriptCommands, ReachStorageUnderTheirScriptNamesAndThrowItsErrors)
{
    RecordingFiles files;
    PDFOrvelDocumentScriptFiles::install(&files);
    ScriptedDocument scripted;
    const std::pair<const char *, const char *> cases[] = {
        {"doc.save({to: 'a'})", "save a"},
        {"doc.export({to: 'b'})", "export b"},
        {"doc.import({to: 'c'})", "import c"},
        {"doc.exportDocument()", "export "},
        {"try { doc.export({fail: true}) } catch (e) { e.number + ' ' + e.message }", "8 Unable to export."},
    };
    for (const auto &[source, expected] : cases)
        EXPECT_EQ(scripted.evaluate(source), QString::fromUtf8(expected)) << source;
    // With no handler installed the command does not pass silently; the script catches the general
    // CommandFailed error.
    PDFOrvelDocumentScriptFiles::install(nullptr);
    EXPECT_EQ(scripted.evaluate("try { doc.export({to: 'b'}) } catch (e) { e.number }"),
              QString::number(ScriptCommandErrors::CommandFailed));
    EXPECT_EQ(scripted.document->undoManager().canUndo(), false);
}

TEST(DocumentScriptCommands, StaleDocumentAnswersNothing)
{
    RecordingFiles files;
    PDFOrvelDocumentScriptFiles::install(&files);
    ScriptedDocument scripted;
    // The script's object outlives the document. The handler is still installed, so "undefined"
    // shows that the command never reached it; otherwise the answer would be "export b".
    scripted.document.reset();
    EXPECT_EQ(scripted.evaluate("String(doc.export({to: 'b'}))"), QStringLiteral("undefined"));
    PDFOrvelDocumentScriptFiles::install(nullptr);
}

} // namespace
