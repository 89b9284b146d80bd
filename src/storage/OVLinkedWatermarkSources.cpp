/*
 * Decides which linked watermarks may follow their source files. Those whose source lies in the
 * document's own folder start watching at once; the others are gathered and start only if the user
 * agrees, in one question for all of them. Paths are compared after links are resolved, so a link
 * in the folder that leads elsewhere counts as outside.
 */
#include "storage/OVLinkedWatermarkSources.h"

#include "document/DocumentPrompt.h"
#include "model/watermarks/OVWatermark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("OVLinkedWatermarkSources", text);
}

// Where path leads once every link on the way is followed; a missing file
// by its cleaned absolute path.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool liesInside(const QString &path, const QString &folder)
{
    // A relative path never counts as inside, and with no folder nothing does.
    if (folder.isEmpty() || QFileInfo(path).isRelative())
        return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The slash keeps a sibling with the same beginning out: /a/doc2/x.png does not lie inside
    // /a/doc.
    return !root.isEmpty() && resolved(path).startsWith(root + QLatin1Char('/'));
}

bool userAgrees(DocumentPrompt &prompt, const QString &documentName,
                const std::vector<std::shared_ptr<OVWatermark>> &outside)
{
    // Several watermarks may share a source; each path is listed once.
    QStringList paths;
    for (const auto &watermark : outside)
        if (!paths.contains(watermark->pathToSource()))
            paths.append(watermark->pathToSource());
    const QString text =
        tr("The document “%1” has watermarks that load their pictures from files outside it:\n\n%2\n\n"
           "Load these files? Until you do, the watermarks show the pictures saved with the document.")
            .arg(documentName, paths.join(QLatin1Char('\n')));
    // The first button is the default, and the one a prompt without a user
    // answers.
    return prompt.ask(text, {tr("Cancel"), tr("Load")}) == 1;
}

} // namespace

namespace OVLinkedWatermarkSources {

void startWatching(const std::vector<std::shared_ptr<OVWatermark>> &watermarks, DocumentPrompt &prompt,
                   const QString &name, const QString &folder)
{
    std::vector<std::shared_ptr<OVWatermark>> outside;
    for (const auto &watermark : watermarks) {
        // Null entries, watermarks not synced to a source and those without a path are neither
        // started nor mentioned in the question.
        if (!watermark || !watermark->syncedToSource() || watermark->pathToSource().isEmpty())
            continue;
        if (liesInside(watermark->pathToSource(), folder))
            watermark->startWatching();
        else
            outside.push_back(watermark);
    }
    // With nothing outside, the user is not asked; a refusal leaves the watermarks inside the
    // folder watching.
    if (outside.empty() || !userAgrees(prompt, name, outside))
        return;
    for (const auto &watermark : outside)
        watermark->startWatching();
}

} // namespace OVLinkedWatermarkSources
