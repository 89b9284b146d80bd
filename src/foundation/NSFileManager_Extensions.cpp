/*
 * Turns paths and dragged data into lists of files and judges files by their type.
 * OV_pathsToFilePaths replaces a folder by the files that the recursive appendFilesOfFolder finds
 * under it, but keeps an rtfd folder as a single entry. OV_isImageFile asks whether Qt has a
 * reader for the file's type, while OV_fileIsValidForTypes looks at the suffix alone.
 */
#include "NSFileManager_Extensions.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>

namespace {

const QString rtfdExtension = QStringLiteral("rtfd");

bool isHidden(const QString &relativePath)
{
    return relativePath.startsWith(QLatin1Char('.'));
}

// Appends the files under folder, in name order, as root's path joined with
// their paths relative to root; hidden folders and symbolic links to folders
// are not entered.
void appendFilesOfFolder(const QDir &root, const QString &folder, QStringList &files)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString relativePath = root.relativeFilePath(entry.filePath());
        const bool hidden = isHidden(relativePath);
        // Tested before isDir, since an rtfd document is itself a folder and would otherwise be
        // split into its parts.
        if (entry.suffix() == rtfdExtension) {
            if (!hidden)
                files << root.filePath(relativePath);
        } else if (entry.isDir()) {
            if (!entry.isSymLink() && !hidden)
                appendFilesOfFolder(root, entry.filePath(), files);
        } else if (entry.exists() && !hidden) {
            // Reached only by entries that exist, so a symbolic link that leads nowhere is left
            // out.
            files << root.filePath(relativePath);
        }
    }
}

} // namespace

QStringList OV_pathsToFilePaths(const QStringList &paths)
{
    QStringList files;
    // Paths are taken last to first, while the files inside a folder keep their name order: a.txt
    // followed by a folder with x and y gives x, y, a.txt.
    for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
        const QFileInfo info(*path);
        if (info.isDir() && info.suffix() != rtfdExtension)
            appendFilesOfFolder(QDir(*path), *path, files);
        else
            files << *path;
    }
    return files;
}

bool OV_isImageFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(info);
    if (!type.isValid() || type.isDefault())
        return false;
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    return std::any_of(readable.cbegin(), readable.cend(), [&](const QByteArray &name) {
        // Inheritance lets a type count as an image when it derives from one that Qt reads.
        return name.startsWith("image/") && type.inherits(QString::fromLatin1(name));
    });
}

bool OV_fileIsValidForTypes(const QString &path, const QStringList &types)
{
    // The comparison is case-sensitive and uses what follows the last dot, so types must hold
    // suffixes without a dot.
    return types.contains(QFileInfo(path).suffix());
}

QString OV_promisedFilesType()
{
    return QStringLiteral("application/x-pdforvel-promised-files");
}

QStringList OV_localFilesOfDrag(const QMimeData *data)
{
    QStringList paths;
    if (!data || data->hasFormat(OV_promisedFilesType()))
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}
