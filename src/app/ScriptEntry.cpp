/*
 * Runs a script named on the command line, either in an application already running or in this
 * process. The request is parsed from the arguments, the file is read, and the source is offered
 * over a local socket; only when nobody answers is the application prepared here and a session run
 * without windows. Either way, output lines and errors go to this process's streams and its exit
 * status is the script's.
 */
#include "ScriptEntry.h"

#include "ApplicationExit.h"
#include "HeadlessScriptDocuments.h"
#include "PDFOrvelApp.h"
#include "ScriptInstanceSocket.h"
#include "ScriptSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalSocket>

#include <cstdio>

namespace {

void writeLine(FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    // Shows each line at once, even when the output is a pipe that stdio would buffer.
    std::fflush(stream);
}

// The outcome when a running application took the script; none when no
// application listens.
std::optional<int> runInInstance(const QString &source, const ScriptEntry::Request &request)
{
    const QString path = ScriptInstanceSocket::path();
    if (path.isEmpty())
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(path);
    // Waits at most a second; after that the script runs in this process.
    if (!socket.waitForConnected(1000))
        return std::nullopt;
    // The other application has its own working directory, so the file goes as an absolute path
    // and the current directory is sent along for relative paths inside the script.
    ScriptInstanceSocket::send(socket, {{QStringLiteral("file"), QFileInfo(request.file).absoluteFilePath()},
                                        {QStringLiteral("source"), source},
                                        {QStringLiteral("args"), QJsonArray::fromStringList(request.arguments)},
                                        {QStringLiteral("directory"), QDir::currentPath()}});
    for (;;) {
        // Takes every message already received before looking at the connection, since the status
        // may arrive together with the hang-up.
        while (std::optional<QJsonObject> message = ScriptInstanceSocket::receive(socket)) {
            if (message->contains(QStringLiteral("out")))
                writeLine(stdout, message->value(QStringLiteral("out")).toString());
            else if (message->contains(QStringLiteral("error")))
                writeLine(stderr, message->value(QStringLiteral("error")).toString());
            else if (message->contains(QStringLiteral("status")))
                return message->value(QStringLiteral("status")).toInt(1);
        }
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
            writeLine(stderr, QObject::tr("error %1: The application ended before the script did.")
                                  .arg(ScriptHost::GenericErrorNumber));
            return 1;
        }
        // No time limit, as a script may run long without printing anything.
        socket.waitForReadyRead(-1);
    }
}

} // namespace

namespace ScriptEntry {

std::optional<Request> requestFromArguments(int argc, char **argv)
{
    // With --script but no file, a request with an empty name is still returned, so that run can
    // report the error.
    if (argc < 2 || QByteArray(argv[1]) != "--script")
        return std::nullopt;
    Request request;
    if (argc > 2)
        request.file = QFile::decodeName(argv[2]);
    // For --script a.js x y the file is a.js and the arguments are x and y.
    for (int i = 3; i < argc; ++i)
        request.arguments.append(QString::fromLocal8Bit(argv[i]));
    return request;
}

void run(PDFOrvelApp &app, const Request &request)
{
    QFile file(request.file);
    // Read before looking for a running application, so an unreadable file is reported the same
    // way in both cases.
    if (request.file.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        writeLine(stderr, QStringLiteral("error %1: %2")
                              .arg(ScriptHost::GenericErrorNumber)
                              .arg(QObject::tr("The script \"%1\" cannot be read.").arg(request.file)));
        exitWithoutJoiningWorkers(1);
    }
    const QString source = QString::fromUtf8(file.readAll());
    // Any status means the script was run elsewhere, even if it failed; running it here as well
    // would repeat its effects.
    if (std::optional<int> status = runInInstance(source, request))
        exitWithoutJoiningWorkers(*status);
    if (!app.prepare([](const QString &text) { writeLine(stderr, text); }))
        exitWithoutJoiningWorkers(1);
    HeadlessScriptDocuments documents(app.documentController());
    ScriptSession session(documents, [](const QString &line) { writeLine(stdout, line); });
    const ScriptOutcome outcome = session.run(source, QFileInfo(request.file).absoluteFilePath(), request.arguments);
    if (!outcome.errorLine.isEmpty())
        writeLine(stderr, outcome.errorLine);
    exitWithoutJoiningWorkers(outcome.exitStatus);
}

} // namespace ScriptEntry
