#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class QLocalSocket;

// Where a running application takes scripts: a local socket in the user's
// runtime folder ($XDG_RUNTIME_DIR). The folder must belong to the user and
// be closed to everyone else; otherwise there is no such socket and scripts
// run without windows.
//
// Over the socket the client sends one message {"file", "source", "args",
// "directory"}; the application answers with messages {"out": line},
// {"error": line} and last {"status": n}. A message is compact JSON on one
// line.
namespace ScriptInstanceSocket {

// Empty when the runtime folder is missing or open to others.
QString path();

void send(QLocalSocket &socket, const QJsonObject &message);
// The next whole message that has arrived; none until one has.
std::optional<QJsonObject> receive(QLocalSocket &socket);

} // namespace ScriptInstanceSocket
