/*
 * Lets forked child processes crash or exit with the crash handler installed, while the parent
 * waits and then reads the report left in a temporary folder. The parent checks both how the child
 * ended and what the report says. The remaining tests write report files with chosen modification
 * times to see which one is offered to the user, and check the text built around a log.
 */
#include "platform/core/SystemInformation.h"
#include "platform/services/CrashHandler.h"
#include "platform/services/CrashLogCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty text, so the checks on its content fail.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns void because the ASSERT macros leave the function with a plain return; a failure here
// ends the helper, not the calling test.
void writeReport(const QString &path, const QByteArray &text, const QDateTime &modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Buffered text must be written before the time is set, since a later write would move the
    // modification time again.
    file.flush();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

double secondsOf(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

// A real fault, which a build checking for undefined behaviour must not
// turn into a report and an exit of its own.
__attribute__((no_sanitize("undefined"))) void storeThroughNull()
{
    // volatile keeps the compiler from dropping the store.
    volatile int *nowhere = nullptr;
    *nowhere = 1;
}

// The child crashes for real; the parent reads what it left.
TEST(CrashHandler, ACrashLeavesAReportAndStillEndsTheProcessByItsSignal)
{
    QTemporaryDir folder;
    // The test does not create this folder, so a report can be found there only if the handler's
    // side made it.
    const QString reports = folder.filePath(QStringLiteral("CrashReports"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashHandler::install(reports, "9.8.7");
        storeThroughNull();
        // Reached only if the store did not fault. The child then exits normally, which
        // WIFSIGNALED reports as a failure, and never returns into the test runner.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const QStringList files = QDir(reports).entryList({QStringLiteral("pdforvel_*.crash")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString report = readAll(QDir(reports).filePath(files.first()));
    EXPECT_TRUE(report.contains(QStringLiteral("Signal: 11 (SIGSEGV)"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("PDFOrvel Pro 9.8.7")));
    // At least one frame, as backtrace_symbols_fd writes them: "binary(+0x…)[0x…]".
    EXPECT_TRUE(report.contains(QStringLiteral(")[0x"))) << report.toStdString();
}

// One way for a process to end, with what the parent should then see. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores; end runs in the child, and
// reason is text the report must contain.
struct UnexpectedEnd {
    const char *name;
    std::function<void()> end;
    // 0: the process exits with status 3.
    int signal;
    const char *reason;
};

class CrashHandlerEnds : public ::testing::TestWithParam<UnexpectedEnd>
{
};

// Each way out but Quit leaves a report that says why.
TEST_P(CrashHandlerEnds, LeaveAReportThatSaysWhy)
{
    QTemporaryDir folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Installed after the fork, so the test program's own signal handling is left alone.
        CrashHandler::install(folder.path(), "1");
        // Run after the report, before the test program's own destructors,
        // which would wait for threads the child does not have.
        std::atexit([] { std::_Exit(3); });
        // Exit handlers run in reverse order of registration. The one above ends the process at
        // once, so it has to be registered before any that this call adds.
        CrashHandler::reportExits();
        GetParam().end();
        // Status 0 satisfies neither branch below, so an end() that returns is caught.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (GetParam().signal) {
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.crash")}, QDir::Files);
    // Exactly one: an uncaught exception passes through both terminate and abort, and must not
    // leave a report for each.
    ASSERT_EQ(files.size(), 1);
    const QString report = readAll(folder.filePath(files.first()));
    EXPECT_TRUE(report.contains(QString::fromUtf8(GetParam().reason))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(")[0x"))) << report.toStdString();
}

// The last argument names each case after its struct, as in LeaveAReportThatSaysWhy/Abort.
// St13runtime_error is the mangled type name of std::runtime_error.
INSTANTIATE_TEST_SUITE_P(
    , CrashHandlerEnds,
    ::testing::Values(
        // Thrown out of a thread's function, past anything that could catch it.
        UnexpectedEnd{"UncaughtException",
                      [] { std::thread([] { throw std::runtime_error("the page tree has a loop"); }).join(); }, SIGABRT,
                      "Signal: 6 (SIGABRT)\nTerminated by an uncaught exception of type St13runtime_error: the "
                      "page tree has a loop\n"},
        UnexpectedEnd{"Terminate", [] { std::terminate(); }, SIGABRT, "std::terminate was called with no exception"},
        UnexpectedEnd{"Abort", [] { std::abort(); }, SIGABRT, "Signal: 6 (SIGABRT)\nAborted: abort() was called"},
        UnexpectedEnd{"FatalQtMessage", [] { qFatal("the outline has %d loops", 2); }, SIGABRT,
                      "Fatal error: the outline has 2 loops"},
        UnexpectedEnd{"Exit", [] { std::exit(3); }, 0, "Ended by a call to exit()"}),
    [](const ::testing::TestParamInfo<UnexpectedEnd> &info) { return std::string(info.param.name); });

TEST(CrashLogCheck, OffersOnlyAReportNewerThanTheLastOneTheUserSaw)
{
    QTemporaryDir folder;
    const QDateTime seen = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    writeReport(folder.filePath(QStringLiteral("pdforvel_a.crash")), "old", seen.addSecs(-60));
    writeReport(folder.filePath(QStringLiteral("nested/pdforvel_b.crash")), "first\n\n**********\n\nlast", seen);
    // The newest of the three, there to show that a file without the expected prefix is passed
    // over.
    writeReport(folder.filePath(QStringLiteral("other_c.crash")), "not ours", seen.addSecs(60));

    // The nested report carries exactly the time already seen, and equal does not count as newer.
    EXPECT_FALSE(CrashLogCheck::pendingLog(folder.path(), secondsOf(seen)));
    // With the limit a second earlier the nested report qualifies, so subfolders are searched too.
    // Only the text after the row of asterisks is returned.
    EXPECT_EQ(CrashLogCheck::pendingLog(folder.path(), secondsOf(seen.addSecs(-1))), QStringLiteral("last"));
    // A second is not lost to the stored number's precision.
    writeReport(folder.filePath(QStringLiteral("pdforvel_d.crash")), "a second later", seen.addSecs(1));
    EXPECT_EQ(CrashLogCheck::pendingLog(folder.path(), secondsOf(seen)), QStringLiteral("a second later"));
    // A missing folder gives no report, even with the lowest limit.
    EXPECT_FALSE(CrashLogCheck::pendingLog(folder.filePath(QStringLiteral("missing")), 0));
}

TEST(CrashLogCheck, ProcessorSpeedNamesTheCountOnlyForSeveralProcessors)
{
    EXPECT_EQ(SystemInformation::processorSpeedText(1, 2000), QStringLiteral("2.00 GHz"));
    EXPECT_EQ(SystemInformation::processorSpeedText(2, 2000), QStringLiteral("2x 2.00 GHz"));
    // The speed is given in MHz: 3593.25 / 1000 is 3.59325, shown with two decimals as 3.59.
    EXPECT_EQ(SystemInformation::processorSpeedText(8, 3593.25), QStringLiteral("8x 3.59 GHz"));
}

TEST(CrashLogCheck, TheReportTextKeepsPercentSignsOfTheLog)
{
    // The log holds %1 and %2 because a later QString::arg() call on text that already contained
    // it would replace them.
    const QString text = CrashLogCheck::crashReportText(QStringLiteral("frame %1 %2"), QStringLiteral("Units = 1"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Model: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nCPU Speed: ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nframe %1 %2\n\nPreferences:\nUnits = 1")));
}

} // namespace
