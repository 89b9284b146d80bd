#include "WatermarkTestSupport.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/NotificationCenter.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
        reloadCount = 0;
    }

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
    EXPECT_GE(reloadCount, 1);
    EXPECT_EQ(watermark->width(), 50);
    EXPECT_TRUE(owner.alerts.isEmpty());
}

TEST_F(WatermarkWatching, ADeletedSourceAlertsOnceKeepsItsPathAndResumesWhenItReturns)
{
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.alerts.isEmpty(); }, 5000));
    QTest::qWait(600);
    ASSERT_EQ(owner.alerts.size(), 1);
    EXPECT_TRUE(owner.alerts.first().startsWith(QStringLiteral("Watermark Source Changed.")));
    EXPECT_TRUE(owner.alerts.first().contains(QStringLiteral("\"Logo\"")));
    EXPECT_EQ(watermark->pathToSource(), path);
    EXPECT_FALSE(watermark->isWatchingSourceFile());
    EXPECT_EQ(drawnColor(*watermark), QColor(Qt::red));

    writeTestFile(dir, QStringLiteral("logo.png"), pngOfColor(Qt::green));
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnColor(*watermark) == QColor(Qt::green); }, 5000));
    EXPECT_TRUE(watermark->isWatchingSourceFile());
    EXPECT_EQ(owner.alerts.size(), 1);
}

TEST_F(WatermarkWatching, ARenamedSourceNoLongerUpdatesTheWatermark)
{
    const QString renamed = dir.filePath(QStringLiteral("moved.png"));
    ASSERT_TRUE(QFile::rename(path, renamed));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.alerts.isEmpty(); }, 5000));
    writeTestFile(dir, QStringLiteral("moved.png"), pngOfColor(Qt::blue));
    QTest::qWait(600);
    EXPECT_EQ(drawnColor(*watermark), QColor(Qt::red));
    EXPECT_EQ(owner.alerts.size(), 1);
}

} // namespace
