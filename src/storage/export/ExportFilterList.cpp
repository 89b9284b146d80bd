/*
 * Collects the filters of two folders into two lists, loading each file through
 * ExportFilter::load. A file that fails to load is passed over without a message, so one bad file
 * does not hide the others. The system folder is read flat, the user's with its subfolders.
 */
#include "ExportFilterList.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <algorithm>

namespace {

void append(QList<ExportFilter> &filters, const QString &path)
{
    if (std::optional<ExportFilter> filter = ExportFilter::load(path))
        filters.append(*filter);
}

} // namespace

QString ExportFilterList::systemFolder()
{
    return QStringLiteral("/usr/share/PDFOrvel/Filters");
}

QString ExportFilterList::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/PDFOrvel/Filters");
}

ExportFilterList ExportFilterList::read(const QString &systemFolder, const QString &userFolder)
{
    ExportFilterList list;
    // A folder that does not exist gives no entries, and so an empty list.
    const QFileInfoList systemFiles = QDir(systemFolder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : systemFiles)
        append(list.systemFilters, file.filePath());
    QStringList userFiles;
    QDirIterator walk(userFolder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        // Only the part below userFolder is tested for leading dots: the folder itself may lie
        // under ".local". A dot folder hides all it holds, as in ".old/Gray".
        const QString relative = QDir(userFolder).relativeFilePath(path);
        const QStringList parts = relative.split(QLatin1Char('/'));
        if (std::none_of(parts.begin(), parts.end(), [](const QString &part) { return part.startsWith('.'); }))
            userFiles.append(path);
    }
    // The directory walk promises no order, so the full paths are sorted before loading.
    userFiles.sort();
    for (const QString &path : userFiles)
        append(list.userFilters, path);
    return list;
}
