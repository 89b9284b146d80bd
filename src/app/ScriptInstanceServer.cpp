#include "ScriptInstanceServer.h"

#include "ScriptInstanceSocket.h"
#include "ScriptSession.h"
#include "WindowScriptDocuments.h"

#include <QDir>
#include <QJsonArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

ScriptInstanceServer::ScriptInstanceServer(DocumentController &controller, QObject *parent)
    : QObject(parent), m_controller(controller), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ScriptInstanceServer::accept);
}

bool ScriptInstanceServer::listen()
{
    const QString path = ScriptInstanceSocket::path();
    if (path.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200))
        return false;
    // Left behind by an application that ended without closing it.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void ScriptInstanceServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { takeRequest(socket); });
        if (socket->canReadLine())
            takeRequest(socket);
    }
}

void ScriptInstanceServer::takeRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine() || m_waiting.contains(socket))
        return;
    m_waiting.append(socket);
    // Run from the event loop, not from inside the socket's own signal: the
    // loop turns while a script runs, and a sender hanging up meanwhile
    // deletes its socket.
    if (!m_running)
        QMetaObject::invokeMethod(this, &ScriptInstanceServer::runWaiting, Qt::QueuedConnection);
}

void ScriptInstanceServer::runWaiting()
{
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.isEmpty()) {
        const QPointer<QLocalSocket> next = m_waiting.takeFirst();
        if (next && next->canReadLine())
            runRequest(*next);
    }
    m_running = false;
}

void ScriptInstanceServer::runRequest(QLocalSocket &socketToRun)
{
    // The event loop turns while the script runs: the sender's hanging up
    // may delete the socket.
    const QPointer<QLocalSocket> socket = &socketToRun;
    const std::optional<QJsonObject> request = ScriptInstanceSocket::receive(*socket);
    // A sender that hung up while its script waited its turn waits for no
    // outcome.
    if (!request || socket->state() != QLocalSocket::ConnectedState)
        return;
    QStringList arguments;
    for (const QJsonValue &argument : request->value(QStringLiteral("args")).toArray())
        arguments.append(argument.toString());
    // Relative paths in the script are the sender's.
    const QString ownDirectory = QDir::currentPath();
    QDir::setCurrent(request->value(QStringLiteral("directory")).toString(ownDirectory));
    WindowScriptDocuments documents(m_controller);
    ScriptOutcome outcome;
    {
        ScriptSession session(documents, [socket](const QString &line) {
            if (socket)
                ScriptInstanceSocket::send(*socket, {{QStringLiteral("out"), line}});
        });
        outcome = session.run(request->value(QStringLiteral("source")).toString(),
                              request->value(QStringLiteral("file")).toString(), arguments,
                              {TimeLimit, int(socket->socketDescriptor())});
    }
    QDir::setCurrent(ownDirectory);
    if (!socket)
        return;
    if (!outcome.errorLine.isEmpty())
        ScriptInstanceSocket::send(*socket, {{QStringLiteral("error"), outcome.errorLine}});
    ScriptInstanceSocket::send(*socket, {{QStringLiteral("status"), outcome.exitStatus}});
    socket->disconnectFromServer();
}

#include "moc_ScriptInstanceServer.cpp"
