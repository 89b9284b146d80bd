#pragma once

#include <QObject>

class DocumentController;
class QLocalServer;
class QLocalSocket;

// Takes scripts sent to the running application and runs them, one at a
// time on the main thread, against its windows' documents; the console
// output and the outcome go back to the sender.
class ScriptInstanceServer : public QObject
{
    Q_OBJECT
public:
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
