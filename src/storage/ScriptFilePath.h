#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The local path a script names a file by: a path, or a file URL (a QUrl or
// a "file:" text). None for anything else, an empty text or a URL of
// another scheme.
std::optional<QString> scriptFilePath(const QVariant &value);
