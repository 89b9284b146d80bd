/*
 * Checks how an image watermark follows the file it was made from, using real files in a temporary
 * folder. The fixture links a watermark to a red PNG, and the tests then rewrite, remove or rename
 * that file. Changes are noticed while the event loop runs, so the tests wait with qWaitFor and
 * then read the picture's colour, the reload count and the alerts kept by the fake owner.
 */
#include "WatermarkTestSupport.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/NotificationCenter.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Reads one pixel inside the 6 by 6 square, which is enough because pngOfColor fills it with one
// colour.
QColor drawnColor(const OVWatermark &watermark)
{
    return watermark.source().imageValue().pixelColor(2, 2);
}

// A watched image watermark with its file in a folder of its own.
class WatermarkWatching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = writeTestFile(dir, QStringLiteral("logo.png"), pngOfColor(Qt::red));
        watermark = std::make_shared<OVWatermark>(QStringLiteral("Logo"), OVWatermark::sourceFromFile(path), path,
                                                  &owner);
        reloads = NotificationCenter::defaultCenter().observe(
            OVWatermarkReloadedNotification, watermark.get(), [this](const Notification &) { ++reloadCount; });
        watermark->setSyncedToSource(true);
        // Reset last, so that a reload caused by the setup itself is not counted by a test.
        reloadCount = 0;
    }

    // Members are destroyed in reverse order: the observer goes before the watermark it listens
    // to, and the owner outlives the fixture's hold on the watermark, which was given its address.
    QTemporaryDir dir;
    QString path;
    FakeWatermarkOwner owner;
    std::shared_ptr<OVWatermark> watermark;
    ScopedObserver reloads;
    int reloadCount = 0;
};

TEST_F(WatermarkWatching, RewritingTheSourceReloadsTheWatermark)
{
    watermark->setSizingMode(OVWatermarkSizingMode::Manual);
    watermark->setWidth(50);
    ASSERT_EQ(drawnColor(*watermark), QColor(Qt::red));
    writeTestFile(dir, QStringLiteral("logo.png"), pngOfColor(Qt::blue));
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnColor(*watermark) == QColor(Qt::blue); }, 5000));
    // One rewrite may cause more than one reload, so no exact count is expected.
    EXPECT_GE(reloadCount, 1);
    // The new picture is 6 pixels wide; a width set by hand must survive the reload.
    EXPECT_EQ(watermark->width(), 50);
    EXPECT_TRUE(owner.alerts.isEmpty());
}

// Renamed or removed, the source is told of once: the watermark keeps its
// picture, lets go of the file, and nothing done at the old path or the new
// one afterwards reloads it or alerts again.
TEST_F(WatermarkWatching, AVanishedSourceIsToldOnceAndTheWatermarkKeepsItsPicture)
{
    const QString renamed = dir.filePath(QStringLiteral("moved.png"));
    const struct {
        const char *name;
        std::function<bool()> vanish;
    } cases[] = {{"removed", [&] { return QFile::remove(path); }},
                 {"renamed", [&] { return QFile::rename(path, renamed); }}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        writeTestFile(dir, QStringLiteral("logo.png"), pngOfColor(Qt::red));
        // The first pass leaves a file here, and QFile::rename refuses to replace an existing one.
        QFile::remove(renamed);
        // After the first pass the watermark has let go of its file, so the path must be set again
        // before syncing is switched on.
        watermark->forcePathToSource(path);
        watermark->setSyncedToSource(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawnColor(*watermark) == QColor(Qt::red); }, 5000));
        owner.alerts.clear();

        ASSERT_TRUE(each.vanish());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.alerts.isEmpty(); }, 5000));
        ASSERT_EQ(owner.alerts.size(), 1);
        EXPECT_TRUE(owner.alerts.first().startsWith(QStringLiteral("Watermark Source Changed.")));
        EXPECT_TRUE(owner.alerts.first().contains(QStringLiteral("\"Logo\"")));
        EXPECT_TRUE(watermark->pathToSource().isEmpty());
        EXPECT_FALSE(watermark->syncedToSource());
        EXPECT_FALSE(watermark->isWatchingSourceFile());

        // A file written at either path, and the folder changing again.
        writeTestFile(dir, QStringLiteral("logo.png"), pngOfColor(Qt::green));
        writeTestFile(dir, QStringLiteral("moved.png"), pngOfColor(Qt::blue));
        QFile::remove(path);
        // Nothing should happen here, so there is no condition to wait for; the pause gives a late
        // reload or alert time to show up.
        QTest::qWait(600);
        EXPECT_EQ(drawnColor(*watermark), QColor(Qt::red));
        EXPECT_EQ(owner.alerts.size(), 1);
    }
}

} // namespace
