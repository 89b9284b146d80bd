/*
 * Tells plain paths from URLs and gives the local path of either.
 */
#include "storage/ScriptFilePath.h"

#include <QUrl>

std::optional<QString> scriptFilePath(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type != QMetaType::QUrl && type != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    // A file name such as "notes:1.pdf" parses as a URL with the scheme "notes"; asking for "://"
    // as well keeps it a path.
    const QUrl url = type == QMetaType::QUrl ? value.toUrl() : QUrl(text);
    const bool isURL = type == QMetaType::QUrl || text.startsWith(QLatin1String("file:")) ||
                       (!url.scheme().isEmpty() && text.contains(QLatin1String("://")));
    if (!isURL)
        return text;
    return url.isLocalFile() ? std::optional(url.toLocalFile()) : std::nullopt;
}
