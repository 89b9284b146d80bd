#include "platform/scripting/ScriptHost.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A script that never ends on its own is stopped at its time limit, or once
// the command that sent it hangs up, and the host runs the next script.
TEST(ScriptHostStops, ARunawayScriptIsStoppedAndTheNextRuns)
{
    struct Case {
        const char *what;
        std::chrono::milliseconds limit;
        bool senderHangsUp;
        const char *errorStart;
    };
    const Case cases[] = {
        {"time limit", 300ms, false, "error -1712: "},
        {"sender gone", 0ms, true, "error -2700: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        QStringList lines;
        ScriptHost host([&lines](const QString &line) { lines.append(line); });
        std::thread sender([&] {
            std::this_thread::sleep_for(300ms);
            if (c.senderHangsUp)
                close(ends[1]);
        });
        const ScriptOutcome stopped =
            host.run(QStringLiteral("console.log('started'); while (true) {}"), QStringLiteral("runaway.js"), {},
                     {c.limit, ends[0]});
        sender.join();
        EXPECT_EQ(stopped.exitStatus, 1);
        EXPECT_TRUE(stopped.errorLine.startsWith(QLatin1String(c.errorStart))) << stopped.errorLine.toStdString();
        EXPECT_EQ(lines, QStringList{QStringLiteral("started")});

        const ScriptOutcome next = host.run(QStringLiteral("console.log(6 * 7)"), QStringLiteral("next.js"), {});
        EXPECT_EQ(next.exitStatus, 0) << next.errorLine.toStdString();
        EXPECT_EQ(lines.last(), QStringLiteral("42"));
        close(ends[0]);
        if (!c.senderHangsUp)
            close(ends[1]);
    }
}

// While a script that never ends runs, the thread that started it (the
// window's) keeps handling its events: a timer ticks, and another hangs up
// the sender, which stops the script; the next script runs.
TEST(ScriptHostStops, TheStartingThreadAnswersWhileARunawayScriptRuns)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    QStringList lines;
    ScriptHost host([&lines](const QString &line) { lines.append(line); });
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    int ticksWhenHungUp = -1;
    QTimer hangUp;
    hangUp.setSingleShot(true);
    QObject::connect(&hangUp, &QTimer::timeout, [&] {
        ticksWhenHungUp = ticks;
        close(ends[1]);
    });
    hangUp.start(300);
    // The time limit only ends the test when the script holds the thread.
    const ScriptOutcome stopped =
        host.run(QStringLiteral("while (true) {}"), QStringLiteral("runaway.js"), {}, {5s, ends[0]});
    ticker.stop();
    EXPECT_GE(ticksWhenHungUp, 3);
    EXPECT_TRUE(stopped.errorLine.startsWith(QLatin1String("error -2700: "))) << stopped.errorLine.toStdString();

    const ScriptOutcome next = host.run(QStringLiteral("console.log('next')"), QStringLiteral("next.js"), {});
    EXPECT_EQ(next.exitStatus, 0) << next.errorLine.toStdString();
    EXPECT_EQ(lines, QStringList{QStringLiteral("next")});
    close(ends[0]);
    if (ticksWhenHungUp < 0)
        close(ends[1]);
}

// A script that ends in time, with its sender still there, is not stopped.
TEST(ScriptHostStops, AScriptThatEndsInTimeRunsToItsEnd)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ScriptHost host([](const QString &) {});
    const ScriptOutcome outcome = host.run(QStringLiteral("let n = 0; for (let i = 0; i < 1000; ++i) n += i; n"),
                                           QStringLiteral("short.js"), {}, {std::chrono::minutes(1), ends[0]});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errorLine.toStdString();
    close(ends[0]);
    close(ends[1]);
}

} // namespace
