#include "app/ApplicationExit.h"
#include "app/DocumentController.h"
#include "platform/core/UserDefaults.h"
#include "support/HostilePDFFixtures.h"
#include "support/RenderProcesses.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Names the file the child case opens; unset, the child case does nothing.
constexpr char kFixtureVariable[] = "PDFORVEL_QUIT_TEST_FILE";

} // namespace

// Run in a process of its own by the case below: opens the file in a window
// as the application does, waits until its page is being drawn, closes the
// window and quits as the application does.
TEST(QuitWhileDrawingChild, OpensDrawsAndQuits)
{
    const QString path = qEnvironmentVariable(kFixtureVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "started by QuitWhileDrawing";
    QTemporaryDir settingsDir;
    UserDefaults defaults(settingsDir.filePath("test.defaults"));
    DocumentController controller(defaults);
    controller.opener().setErrorReporter([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    ASSERT_FALSE(controller.openDocuments({path}).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([] { return !ownRenderProcesses().isEmpty(); }, 10000));
    QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
    exitWithoutJoiningWorkers(QApplication::exec());
}

// Pages that take poppler minutes: the process that quits while drawing
// them ends at once, and its render processes with it.
TEST(QuitWhileDrawing, TheProcessEndsAtOnceAndLeavesNoRenderProcess)
{
    QTemporaryDir dir;
    for (const HostilePDFFixtures::Fixture &fixture : HostilePDFFixtures::stallingDrawing()) {
        SCOPED_TRACE(fixture.name);
        const QString path = dir.filePath(QString::fromLatin1(fixture.name) + ".pdf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.make());
        file.close();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kFixtureVariable, path);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=QuitWhileDrawingChild.*"});
        ASSERT_TRUE(child.waitForStarted());
        const qint64 pid = child.processId();
        // The page would take the render time limit, 20 s, and more.
        EXPECT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        child.kill();
        EXPECT_TRUE(QTest::qWaitFor([pid] { return renderProcessesOf(pid).isEmpty(); }, 5000));
    }
}
