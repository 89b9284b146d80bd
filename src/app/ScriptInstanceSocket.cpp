/*
 * Finds the socket's path and frames the messages sent over it. The newline that send adds is what
 * receive waits for, so the two must change together.
 */
#include "ScriptInstanceSocket.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

namespace ScriptInstanceSocket {

QString path()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status = {};
    // lstat does not follow a symbolic link, so a link standing in for the folder fails the
    // directory test below.
    if (folder.isEmpty() || lstat(folder.constData(), &status) != 0)
        return {};
    // Mode 0700 passes; 0750 leaves 050 after the mask and is refused.
    const bool userOnly = S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
    return userOnly ? QFile::decodeName(folder) + QStringLiteral("/pdforvel-scripts") : QString();
}

void send(QLocalSocket &socket, const QJsonObject &message)
{
    // JSON escapes newlines inside strings, so the one added here is the only one in the message.
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
}

std::optional<QJsonObject> receive(QLocalSocket &socket)
{
    if (!socket.canReadLine())
        return std::nullopt;
    // A line that is not a JSON object comes back as an empty object, not as nullopt.
    return QJsonDocument::fromJson(socket.readLine()).object();
}

} // namespace ScriptInstanceSocket
