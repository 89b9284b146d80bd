#include "foundation/OVZTKQueue.h"
#include "foundation/OVZTMainThreadProxy.h"
#include "foundation/OVZTWatchList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <cstring>

#include <sys/mount.h>
#include <unistd.h>
#include "support/QtPrinters.h"

namespace {

const QString Renamed = ZTKQueueFileRenamedNotification;
const QString Written = ZTKQueueFileWrittenToNotification;
const QString Deleted = ZTKQueueFileDeletedNotification;
const QString Attributes = ZTKQueueFileAttributesChangedNotification;
const QString SizeIncreased = ZTKQueueFileSizeIncreasedNotification;
const QString LinkCount = ZTKQueueFileLinkCountChangedNotification;

// Who heard what, in order: the delegate's reports as "delegate", the
// watcher's signal as "signal"; and whether everything came on the main
// thread.
class Recorder : public QObject, public OVZTFileWatcherDelegate
{
public:
    void watcherReceivedNotificationForPath(QObject *, const QString &name, const QString &path) override
    {
        record(QStringLiteral("delegate"), name, path);
    }

    void listenTo(OVZTKQueue &watcher)
    {
        connect(&watcher, &OVZTKQueue::workspaceNotification, this,
                [this](const QString &name, const QVariantMap &userInfo) {
                    record(QStringLiteral("signal"), name, userInfo.value(QStringLiteral("path")).toString());
                });
    }

    void record(const QString &who, const QString &name, const QString &path)
    {
        if (path == markerPath) {
            markerReported = true;
            return;
        }
        receivers.append(who);
        names.append(name);
        paths.append(path);
        allOnMainThread = allOnMainThread && isMainThread();
    }

    QStringList receivers;
    QStringList names;
    QStringList paths;
    bool allOnMainThread = true;
    // Reports about this path are not recorded, only noted.
    QString markerPath;
    bool markerReported = false;
};

void writeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    ASSERT_TRUE(file.open(mode));
    file.write(bytes);
}

void append(const QString &path)
{
    writeFile(path, "more", QIODevice::Append);
}

bool waitForCount(const Recorder &recorder, qsizetype count)
{
    return QTest::qWaitFor([&] { return recorder.names.size() >= count; }, 5000);
}

// One change can come as several writes (creating a file, then writing to
// it), each reported: compare kinds without their immediate repeats.
QStringList withoutRepeats(const QStringList &names)
{
    QStringList kinds;
    for (const QString &name : names)
        if (kinds.isEmpty() || kinds.last() != name)
            kinds.append(name);
    return kinds;
}

void protect(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner);
}

// A watched file in a folder of its own, its watcher and the delegate.
struct Scene
{
    Scene()
        : path(dir.filePath(QStringLiteral("watched.txt")))
        , watcher(OVZTKQueue::make())
    {
        writeFile(path, "start");
        watcher->setDelegate(&recorder);
    }

    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Waits until the watcher has reported all it will of the changes made
    // so far. A marker file in another folder, watched after every other
    // path, is deleted: its report is held back for a replacement like any
    // vanished file's, so it comes after every report due before it.
    bool settle()
    {
        recorder.markerPath = markerDir.filePath(QStringLiteral("marker"));
        recorder.markerReported = false;
        writeFile(recorder.markerPath, "marker");
        if (!watcher->addPathToQueueNotifyingAbout(recorder.markerPath, OVZTKQueue::NoteDelete))
            return false;
        QFile::remove(recorder.markerPath);
        const bool reported = QTest::qWaitFor([this] { return recorder.markerReported; }, 5000);
        watcher->removePath(recorder.markerPath);
        return reported;
    }

    QTemporaryDir dir;
    QTemporaryDir markerDir;
    QString path;
    Recorder recorder;
    std::unique_ptr<OVZTKQueue> watcher;
    // Set when steps that had to follow one another within the watcher's
    // grace for a replacement did not: such a run shows nothing.
    bool stalled = false;
};

// Runs steps that an editor's save makes in quick succession. A loaded
// machine can hold a process between two system calls for longer than the
// watcher waits for a replacement; the scene notes when it did.
void withinGrace(Scene &scene, const std::function<void()> &steps)
{
    QElapsedTimer timer;
    timer.start();
    steps();
    scene.stalled = scene.stalled || timer.elapsed() >= OVZTWatchList::replacementGrace.count();
}

TEST(KQueue, ReportsEachKindOfChangeOnTheMainThreadInOrder)
{
    const struct {
        const char *name;
        quint32 changes;
        std::function<void(Scene &)> change;
        QStringList expected;
    } cases[] = {
        {"write in place", OVZTKQueue::defaultChanges, [](Scene &s) { append(s.path); }, {Written}},
        {"write that grows the file", OVZTKQueue::NoteWrite | OVZTKQueue::NoteExtend,
         [](Scene &s) { append(s.path); }, {Written, SizeIncreased}},
        {"attribute change", OVZTKQueue::defaultChanges,
         [](Scene &s) { protect(s.path); }, {Attributes}},
        {"delete", OVZTKQueue::defaultChanges, [](Scene &s) { QFile::remove(s.path); }, {Deleted}},
        {"new hard link", OVZTKQueue::NoteLink,
         [](Scene &s) { ASSERT_EQ(::link(QFile::encodeName(s.path), QFile::encodeName(s.file("link.txt"))), 0); },
         {LinkCount}},
        {"change outside the mask", OVZTKQueue::NoteDelete,
         [](Scene &s) {
             append(s.path);
             QFile::remove(s.path);
         },
         {Deleted}},
        // The renamed file is followed: writing to it is still reported.
        {"rename away, then write", OVZTKQueue::defaultChanges,
         [](Scene &s) {
             QFile::rename(s.path, s.file("moved.txt"));
             waitForCount(s.recorder, 1);
             append(s.file("moved.txt"));
         },
         {Renamed, Written}},
        // How most editors save: a new file renamed over the old one. The new
        // file is watched from then on.
        {"replace by rename, then change", OVZTKQueue::defaultChanges,
         [](Scene &s) {
             writeFile(s.file(".watched.txt.tmp"), "saved");
             ASSERT_EQ(::rename(QFile::encodeName(s.file(".watched.txt.tmp")), QFile::encodeName(s.path)), 0);
             waitForCount(s.recorder, 1);
             protect(s.path);
         },
         {Written, Attributes}},
        // How vi and Emacs save: the old file becomes the backup and a new one
        // is written in its place.
        {"rename to backup, write a new file, then change", OVZTKQueue::defaultChanges,
         [](Scene &s) {
             withinGrace(s, [&] {
                 QFile::rename(s.path, s.file("watched.txt~"));
                 writeFile(s.path, "saved");
             });
             waitForCount(s.recorder, 1);
             protect(s.path);
         },
         {Written, Attributes}},
        {"delete, recreate later, then change", OVZTKQueue::defaultChanges,
         [](Scene &s) {
             QFile::remove(s.path);
             waitForCount(s.recorder, 1);
             writeFile(s.path, "back");
             waitForCount(s.recorder, 2);
             protect(s.path);
         },
         {Deleted, Written, Attributes}},
    };
    constexpr int runs = 3;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (int run = 1; run <= runs; ++run) {
            Scene scene;
            ASSERT_TRUE(scene.watcher->addPathToQueueNotifyingAbout(scene.path, testCase.changes));
            testCase.change(scene);
            ASSERT_TRUE(scene.settle());
            if (scene.stalled && run < runs)
                continue;
            EXPECT_EQ(withoutRepeats(scene.recorder.names), testCase.expected);
            EXPECT_EQ(withoutRepeats(scene.recorder.paths), QStringList{scene.path});
            EXPECT_TRUE(scene.recorder.allOnMainThread);
            break;
        }
    }
}

TEST(KQueue, UnmountingAWatchedDiskIsNotBlockedAndRevokesAccess)
{
    Scene scene;
    const QString mountPoint = scene.file("disk");
    QDir().mkpath(mountPoint);
    if (::mount("pdforvel-test", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a file system here";
    const QString path = mountPoint + QStringLiteral("/picture.png");
    writeFile(path, "picture");
    ASSERT_TRUE(scene.watcher->addPathToQueueNotifyingAbout(path, OVZTKQueue::NoteRevoke));

    EXPECT_EQ(::umount(QFile::encodeName(mountPoint).constData()), 0) << std::strerror(errno);
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.recorder.names, QStringList{ZTKQueueFileAccessRevocationNotification});
    EXPECT_EQ(scene.recorder.paths, QStringList{path});
}

TEST(KQueue, AWatchedFolderReportsChangesToWhatItHolds)
{
    Scene scene;
    ASSERT_TRUE(scene.watcher->addPath(scene.dir.path()));
    writeFile(scene.file("new.txt"), "new");
    ASSERT_TRUE(scene.settle());
    ASSERT_FALSE(scene.recorder.names.isEmpty());
    EXPECT_EQ(scene.recorder.names.first(), Written);
    EXPECT_EQ(scene.recorder.paths.first(), scene.dir.path());
}

TEST(KQueue, APathAddedTwiceIsWatchedTwiceAndRemovedOnceAtATime)
{
    Scene scene;
    ASSERT_TRUE(scene.watcher->addPath(scene.path));
    ASSERT_TRUE(scene.watcher->addPath(scene.path));
    append(scene.path);
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.recorder.names, QStringList({Written, Written}));

    scene.watcher->removePath(scene.path);
    EXPECT_EQ(scene.watcher->watchedPaths(), QStringList{scene.path});
    append(scene.path);
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.recorder.names.size(), 3);

    scene.watcher->removePath(scene.dir.filePath(QStringLiteral("never-added")));
    scene.watcher->removeAllPathsFromQueue();
    EXPECT_TRUE(scene.watcher->watchedPaths().isEmpty());
    append(scene.path);
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.recorder.names.size(), 3);
}

TEST(KQueue, APathThatCannotBeOpenedIsNotWatched)
{
    Scene scene;
    EXPECT_FALSE(scene.watcher->addPath(scene.file("missing.png")));
    EXPECT_TRUE(scene.watcher->watchedPaths().isEmpty());
}

TEST(KQueue, ADestroyedWatcherDeliversNothingMore)
{
    Scene scene;
    ASSERT_TRUE(scene.watcher->addPath(scene.path));
    append(scene.path);
    QThread::msleep(50); // the watcher thread is now waiting to deliver
    scene.watcher.reset();
    // Whatever the thread had queued for the main thread runs before a
    // call queued after it.
    bool handled = false;
    QMetaObject::invokeMethod(qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&handled] { return handled; }, 5000));
    EXPECT_TRUE(scene.recorder.names.isEmpty());
}

TEST(KQueue, DelegateAndSignalFollowAlwaysNotify)
{
    const struct {
        const char *name;
        bool withDelegate;
        bool alwaysNotify;
        QStringList receivers;
    } cases[] = {
        {"delegate only", true, false, {QStringLiteral("delegate")}},
        {"delegate, then signal", true, true, {QStringLiteral("delegate"), QStringLiteral("signal")}},
        {"no delegate: signal", false, false, {QStringLiteral("signal")}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Scene scene;
        scene.recorder.listenTo(*scene.watcher);
        scene.watcher->setDelegate(testCase.withDelegate ? &scene.recorder : nullptr);
        scene.watcher->setAlwaysNotify(testCase.alwaysNotify);
        // Posted from another thread, as the watcher's own thread does.
        std::atomic<bool> posted = false;
        std::thread poster([&] {
            scene.watcher->postNotificationForFile(Renamed, scene.path);
            posted = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return posted.load(); }, 5000));
        poster.join();
        // The poster waited until the main thread had handled the report.
        EXPECT_EQ(scene.recorder.receivers, testCase.receivers);
        EXPECT_EQ(scene.recorder.names, QStringList(testCase.receivers.size(), Renamed));
        EXPECT_EQ(scene.recorder.paths, QStringList(testCase.receivers.size(), scene.path));
        EXPECT_TRUE(scene.recorder.allOnMainThread);
    }
}

TEST(KQueue, DescriptionListsPathsAndAlwaysNotify)
{
    Scene scene;
    EXPECT_EQ(scene.watcher->description(), QStringLiteral("OVZTKQueue { watchedPaths = (\n), alwaysNotify = NO }"));
    scene.watcher->addPath(scene.path);
    scene.watcher->setAlwaysNotify(true);
    EXPECT_EQ(scene.watcher->description(),
              QStringLiteral("OVZTKQueue { watchedPaths = (\n    \"%1\"\n), alwaysNotify = YES }").arg(scene.path));
}

TEST(KQueue, SharedWatcherIsOneForTheProcess)
{
    ASSERT_NE(OVZTKQueue::sharedFileWatcher(), nullptr);
    EXPECT_EQ(OVZTKQueue::sharedFileWatcher(), OVZTKQueue::sharedFileWatcher());
    EXPECT_GE(OVZTKQueue::sharedFileWatcher()->queueFD(), 0);
}

TEST(MainThreadProxy, RunsOnTheMainThreadAndReturnsTheResult)
{
    struct Target
    {
        int calls = 0;
        int answer() { return ++calls * 10; }
    };
    const auto proxy = mainThreadProxy(std::make_shared<Target>());

    // From the main thread the message runs at once.
    EXPECT_EQ(proxy.perform([](Target &target) { return target.answer(); }), 10);

    std::atomic<int> result = 0;
    std::atomic<bool> ranOnMainThread = false;
    std::thread sender([&] {
        result = proxy.perform([&](Target &target) {
            ranOnMainThread = isMainThread();
            return target.answer();
        });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.load() != 0; }, 5000));
    sender.join();
    EXPECT_EQ(result.load(), 20);
    EXPECT_TRUE(ranOnMainThread.load());
    EXPECT_THROW(mainThreadProxy(std::shared_ptr<Target>()), std::invalid_argument);
}

} // namespace
