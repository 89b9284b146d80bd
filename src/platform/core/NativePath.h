#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File names are bytes on this system, and not every name is UTF-8: old
// archives and other systems make names in other encodings. Qt decodes a
// name lossily, so a path taken through QFile::decodeName no longer names
// the file. A path decoded here keeps each byte that is not UTF-8 as a lone
// surrogate (U+DC80 to U+DCFF), and encoding it gives the same bytes back.
// Such a path is opened, tested and renamed through these functions or the
// bytes they give, never through Qt's own file classes.
namespace NativePath {

QString fromBytes(const QByteArray &bytes);
QByteArray toBytes(const QString &path);

// The path as a user reads it: each byte that is not UTF-8 shows as "�".
QString displayed(const QString &path);

// path from the root, cleaned (an empty one stays empty); a relative one is taken from the current
// folder. Qt's own absolute paths decode the name again, and lose its bytes.
QString absolute(const QString &path);

// Whether something, maybe a link that leads nowhere, is at path.
bool exists(const QString &path);
// Whether a folder, or a link to one, is at path.
bool isFolder(const QString &path);
// The names of all that is inside the folder at path, hidden ones included,
// in no order; empty when it cannot be read.
QStringList entryNames(const QString &path);

} // namespace NativePath
