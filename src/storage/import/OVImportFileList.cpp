/*
 * Turns the chosen entries into a flat list of files: URLs become paths, the entries are sorted if
 * asked, and plain folders are walked and replaced by what they hold. Sorting comes before the
 * walk, so a folder's files stay together at the folder's place. Files chosen directly are passed
 * on whatever their kind, while those found in folders must be importable.
 */
#include "storage/import/OVImportFileList.h"

#include "foundation/NSString_Extensions.h"
#include "storage/OVDocumentInputKind.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

QString localPath(const QString &entry)
{
    const QUrl url(entry);
    return url.isLocalFile() ? url.toLocalFile() : entry;
}

void sortNaturally(QStringList &paths)
{
    // Only the last part of a path is compared. The sort is stable, so equal names from different
    // folders keep the order they were chosen in.
    std::stable_sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        return OV_compareWithDigitsAsNumber(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
}

bool isImportable(const QString &path)
{
    const OVDocumentInputKind kind = OVDocumentInputKindOfFile(path);
    return kind != OVDocumentInputKind::Unknown && kind != OVDocumentInputKind::LegacyDocument;
}

bool isPlainFolder(const QFileInfo &info)
{
    // A folder with a known document kind, such as a package, is not plain and is kept as one
    // file.
    return info.isDir() && OVDocumentInputKindOfFile(info.filePath()) == OVDocumentInputKind::Unknown;
}

// A folder's files first, then its subfolders, each in natural order ("2"
// before "10"). The walk keeps a stack rather than recursing, and follows no
// symbolic link to a folder, which could lead back up.
void appendFolder(const QString &folder, QStringList &files)
{
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QString current = pending.takeLast();
        QStringList entries;
        for (const QFileInfo &info : QDir(current).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            entries.append(info.filePath());
        sortNaturally(entries);
        QStringList subfolders;
        for (const QString &entry : entries) {
            const QFileInfo info(entry);
            if (isPlainFolder(info)) {
                if (!info.isSymLink())
                    subfolders.append(entry);
            } else if (isImportable(entry)) {
                files.append(entry);
            }
        }
        // Pushed in reverse because takeLast takes from the end: for subfolders a and b, a is
        // walked next, and its own subfolders go on top of b, so all of a comes before b.
        for (auto it = subfolders.crbegin(); it != subfolders.crend(); ++it)
            pending.append(*it);
    }
}

} // namespace

QStringList OVImportFileList(const QStringList &chosen, bool sortByName)
{
    QStringList paths;
    for (const QString &entry : chosen)
        paths.append(localPath(entry));
    if (sortByName)
        sortNaturally(paths);
    QStringList files;
    for (const QString &path : paths) {
        if (isPlainFolder(QFileInfo(path)))
            appendFolder(path, files);
        else
            files.append(path);
    }
    return files;
}
