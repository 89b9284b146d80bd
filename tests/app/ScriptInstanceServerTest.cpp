#include "app/ApplicationExit.h"
#include "app/DocumentController.h"
#include "app/ScriptInstanceServer.h"
#include "app/ScriptInstanceSocket.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Names the runtime folder the child case uses; unset, it does nothing.
constexpr char kRuntimeVariable[] = "PDFORVEL_SCRIPT_QUIT_TEST_RUNTIME";

// The application's scripts socket in a runtime folder of the test's own,
// closed to others as the application wants it.
class RuntimeFolder
{
public:
    explicit RuntimeFolder(const QString &folder) : m_saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_saved); }

private:
    QByteArray m_saved;
};

// A `pdforvel --script` command: sends one script to the socket and, on a
// thread of its own, collects what comes back ("out: …", "error: …",
// "status: n") until the application ends the connection or the command
// hangs up. Usable from any thread.
class ScriptSender
{
public:
    explicit ScriptSender(const QString &source) : m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(ScriptInstanceSocket::path());
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        if (::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
            ADD_FAILURE() << "no scripts socket at " << path.constData();
            m_ended = true;
            return;
        }
        const QJsonObject request{{"file", "sent.js"}, {"source", source}, {"args", QJsonArray()},
                                  {"directory", QDir::currentPath()}};
        const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
        EXPECT_EQ(::write(m_socket, line.constData(), size_t(line.size())), line.size());
        m_reader = std::thread([this] { read(); });
    }
    ~ScriptSender()
    {
        hangUp();
        if (m_reader.joinable())
            m_reader.join();
        ::close(m_socket);
    }

    // The user ends the command.
    void hangUp() { ::shutdown(m_socket, SHUT_RDWR); }
    bool ended() const { return m_ended; }
    QStringList messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    bool received(const QString &message) const { return messages().contains(message); }

private:
    void read()
    {
        QByteArray pending;
        char buffer[4096];
        pollfd readable = {m_socket, POLLIN, 0};
        while (::poll(&readable, 1, 60000) > 0) {
            const ssize_t count = ::read(m_socket, buffer, sizeof(buffer));
            if (count <= 0)
                break;
            pending.append(buffer, count);
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
                const QJsonObject message = QJsonDocument::fromJson(pending.left(end)).object();
                std::lock_guard lock(m_mutex);
                for (auto field = message.begin(); field != message.end(); ++field)
                    m_messages.append(field.key() + QStringLiteral(": ") + field.value().toVariant().toString());
            }
        }
        m_ended = true;
    }

    int m_socket;
    std::thread m_reader;
    std::atomic<bool> m_ended = false;
    mutable std::mutex m_mutex;
    QStringList m_messages;
};

// The application as it takes scripts: a window on a document and the
// server on its socket.
struct RunningApplication
{
    explicit RunningApplication(const QString &runtimeFolder) : runtime(runtimeFolder)
    {
        controller.opener().setErrorReporter([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
        EXPECT_FALSE(controller.openDocuments({writeTestFile(dir, "open.pdf", PDFFixtures::textPDF(2))}).isEmpty());
        EXPECT_TRUE(server.listen());
    }

    QTemporaryDir dir;
    RuntimeFolder runtime;
    UserDefaults defaults{dir.filePath("test.defaults")};
    DocumentController controller{defaults};
    ScriptInstanceServer server{controller};
};

// While a script that never ends runs, the window keeps handling its events
// (here timers, one of them ending the script's command); a script sent
// meanwhile waits its turn and runs once the first is stopped.
TEST(ScriptInstanceServer, TheWindowAnswersWhileARunawayScriptRunsAndTheNextWaitsItsTurn)
{
    QTemporaryDir runtimeDir;
    RunningApplication application(runtimeDir.filePath("runtime"));
    ScriptSender runaway(QStringLiteral("console.log('started'); while (true) {}"));
    std::optional<ScriptSender> next;
    std::atomic<bool> hungUp = false;
    std::thread nextSender([&] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!runaway.received(QStringLiteral("out: started")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        next.emplace(QStringLiteral("console.log(app.documents.length)"));
        // Ends the runaway script where the window could not.
        for (int i = 0; i < 400 && !hungUp; ++i)
            std::this_thread::sleep_for(10ms);
        runaway.hangUp();
    });

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    int ticksWhenHungUp = -1;
    QTimer hangUp;
    hangUp.setSingleShot(true);
    QObject::connect(&hangUp, &QTimer::timeout, [&] {
        ticksWhenHungUp = ticks;
        hungUp = true;
        runaway.hangUp();
    });
    hangUp.start(1000);

    EXPECT_TRUE(QTest::qWaitFor([&] { return hungUp && next && next->ended(); }, 30000));
    nextSender.join();
    EXPECT_GE(ticksWhenHungUp, 3);
    EXPECT_EQ(runaway.messages(), QStringList{"out: started"});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->messages(), (QStringList{"out: 1", "status: 0"}));
}

// Run in a process of its own by the case below: quits the application
// while a script that never ends runs in it.
TEST(ScriptInstanceServerQuitChild, QuitsWhileARunawayScriptRuns)
{
    const QString runtimeFolder = qEnvironmentVariable(kRuntimeVariable);
    if (runtimeFolder.isEmpty())
        GTEST_SKIP() << "started by ScriptInstanceServerQuit";
    RunningApplication application(runtimeFolder);
    ScriptSender runaway(QStringLiteral("console.log('started'); while (true) {}"));
    QTimer quit;
    QObject::connect(&quit, &QTimer::timeout, [&runaway] {
        if (runaway.received(QStringLiteral("out: started")))
            QCoreApplication::exit(0);
    });
    quit.start(50);
    QApplication::exec();
    EXPECT_TRUE(QTest::qWaitFor([&runaway] { return runaway.ended(); }, 10000));
    EXPECT_EQ(runaway.messages(),
              (QStringList{"out: started", "error: error -2700: The script was stopped: the application quit.",
                           "status: 1"}));
    exitWithoutJoiningWorkers(::testing::Test::HasFailure() ? 1 : 0);
}

// Quitting the application while a script runs stops the script, tells its
// command, and ends the process at once.
TEST(ScriptInstanceServerQuit, QuittingStopsTheRunningScriptAndEndsTheProcess)
{
    QTemporaryDir runtimeDir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRuntimeVariable, runtimeDir.filePath("runtime"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScriptInstanceServerQuitChild.*"});
    ASSERT_TRUE(child.waitForStarted());
    EXPECT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    child.kill();
    child.waitForFinished();
}

} // namespace
