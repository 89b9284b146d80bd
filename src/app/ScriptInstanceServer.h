#pragma once

#include <QObject>

#include <chrono>

class DocumentController;
class QLocalServer;
class QLocalSocket;

// Takes scripts sent to the running application and runs them, one at a
// time on the main thread, against its windows' documents; the console
// output and the outcome go back to the sender. The window waits while a
// script runs, so a script is stopped when its sender goes away (the user
// ended the command) and at a time limit.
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
    void runRequest(QLocalSocket *socket);

    DocumentController &m_controller;
    QLocalServer *m_server;
};
