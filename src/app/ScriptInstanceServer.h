#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>

class DocumentController;
class QLocalServer;
class QLocalSocket;

// Takes scripts sent to the running application and runs them, one at a
// time, against its windows' documents; the console output and the outcome
// go back to the sender. A script runs on a thread of its own while the
// windows keep answering; one sent meanwhile waits its turn. A script is
// stopped when its sender goes away (the user ended the command), at a time
// limit, and when the application quits.
class ScriptInstanceServer : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::minutes TimeLimit{10};

    explicit ScriptInstanceServer(DocumentController &controller, QObject *parent = nullptr);

    // False when there is no private runtime folder, or another
    // application takes scripts there already.
    bool listen();

private:
    void accept();
    // Queues the socket's request once it has come whole.
    void takeRequest(QLocalSocket *socket);
    // Runs the queued requests in turn.
    void runWaiting();
    void runRequest(QLocalSocket &socket);

    DocumentController &m_controller;
    QLocalServer *m_server;
    bool m_running = false;
    QList<QPointer<QLocalSocket>> m_waiting;
};
