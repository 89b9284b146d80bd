/*
 * Converts between file names as bytes and QString paths without losing bytes that are not UTF-8,
 * and asks the file system about such paths. fromBytes turns each undecodable byte into a lone low
 * surrogate, and toBytes turns it back. The file system calls encode their path with toBytes, and
 * names coming back from the system go through fromBytes.
 */
#include "platform/core/NativePath.h"

#include <QDir>
#include <QUtf8StringView>

#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Byte 0x80 maps to the first escape and 0xFF to the last. Bytes below 0x80 are ASCII and need
// none.
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at bytes[at], or 0.
qsizetype sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would pass U+10FFFF.
    const qsizetype length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the name
    // is not read past it.
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(1);
    // ED B3 A9 would decode to U+DCE9, the escape for byte E9; refusing it here escapes its three
    // bytes one by one and keeps the two cases apart.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

bool isEscape(QChar c)
{
    return c.unicode() >= kFirstEscape && c.unicode() <= kLastEscape;
}

} // namespace

namespace NativePath {

QString fromBytes(const QByteArray &bytes)
{
    if (QUtf8StringView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString path;
    path.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0) {
            // Only one byte is consumed, so decoding picks up again at the next: 61 E9 62 becomes
            // a, U+DCE9, b.
            path.append(QChar(char16_t(kFirstEscape - 0x80 + static_cast<unsigned char>(bytes[at]))));
            ++at;
        } else {
            path.append(QString::fromUtf8(bytes.constData() + at, length));
            at += length;
        }
    }
    return path;
}

QByteArray toBytes(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        // A high surrogate before it makes it half of a pair, not an escape.
        if (!isEscape(path[at]) || (at > 0 && path[at - 1].isHighSurrogate()))
            continue;
        // Ordinary text since the last escape is encoded as one run, which keeps surrogate pairs
        // whole.
        bytes.append(QStringView(path).mid(start, at - start).toUtf8());
        // U+DCE9 less 0xDC80 plus 0x80 gives E9 again.
        bytes.append(char(path[at].unicode() - kFirstEscape + 0x80));
        start = at + 1;
    }
    bytes.append(QStringView(path).mid(start).toUtf8());
    return bytes;
}

// For display alone: the replacement character no longer tells which byte stood there, so the
// result cannot be turned back into the file's name.
QString displayed(const QString &path)
{
    QString shown = path;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if (isEscape(shown[at]) && !(at > 0 && shown[at - 1].isHighSurrogate()))
            shown[at] = QChar::ReplacementCharacter;
    }
    return shown;
}

QString absolute(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    char *current = ::getcwd(nullptr, 0);
    // With a null buffer getcwd allocates the result, which is freed below. When the current
    // folder cannot be read, the path is taken from the root.
    const QString folder = current ? fromBytes(current) : QDir::rootPath();
    std::free(current);
    return QDir::cleanPath(folder + QLatin1Char('/') + path);
}

bool exists(const QString &path)
{
    struct stat info = {};
    // lstat looks at a link itself, while isFolder uses stat and follows it. A dangling link
    // therefore exists but is not a folder.
    return ::lstat(toBytes(path).constData(), &info) == 0;
}

bool isFolder(const QString &path)
{
    struct stat info = {};
    return ::stat(toBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QStringList entryNames(const QString &path)
{
    QStringList names;
    DIR *folder = ::opendir(toBytes(path).constData());
    if (!folder)
        return names;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(fromBytes(name));
    }
    ::closedir(folder);
    return names;
}

} // namespace NativePath
