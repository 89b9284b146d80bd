/*
 * Checks a list of recent file paths kept in a settings file, from two sides: a path noted on a
 * worker thread, and one whose name is not valid UTF-8. Both tests work in a temporary folder of
 * their own.
 */
#include "app/RecentDocuments.h"
#include "platform/core/NativePath.h"
#include "platform/core/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

TEST(RecentDocuments, AWorkerNotesWithoutWaitingForTheMainThread)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("test.defaults"));
    RecentDocuments recent(defaults);
    const QString path = dir.filePath("saved.pdf");
    QFile(path).open(QIODevice::WriteOnly);
    // The main thread is busy in this test: a worker that waited for it would
    // never end.
    QThread *worker = QThread::create([&recent, path] { recent.note(path); });
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    // The worker has ended, but its note shows only once this thread handles its events.
    EXPECT_TRUE(recent.paths().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(recent.paths(), QStringList{path});
}

TEST(RecentDocuments, ANameInAnotherEncodingIsOfferedAgainInTheNextRun)
{
    QTemporaryDir dir;
    const QString path = NativePath::fromBytes(QFile::encodeName(dir.path()) + "/caf\xe9-\xff\xfe.pdf");
    const int file = ::open(NativePath::toBytes(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(file, 0);
    ::close(file);
    {
        // The block destroys the first settings object, so the second has to get the path from the
        // file.
        UserDefaults defaults(dir.filePath("test.defaults"));
        RecentDocuments(defaults).note(path);
    }
    UserDefaults defaults(dir.filePath("test.defaults"));
    EXPECT_EQ(RecentDocuments(defaults).paths(), QStringList{path});
}
