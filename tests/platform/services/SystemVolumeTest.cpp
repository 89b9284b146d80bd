/*
 * Checks that a relative volume change is cut to the range 0 to 1 and reports whether the level
 * really moved. Most cases run on a fake that logs each request; the last one uses the machine's
 * sound server and is skipped if none answers.
 */
#include "platform/services/SystemVolume.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A volume that moves in steps of 1/100, as sound servers round it.
struct FakeVolume final : SystemVolume {
    std::optional<double> level = 0.5;
    // Holds the values as requested, before rounding, so a request out of range would show here.
    std::vector<double> setTo;

    std::optional<double> volume() override { return level; }
    bool setVolume(double volume) override
    {
        setTo.push_back(volume);
        if (level)
            level = std::round(volume * 100) / 100;
        return level.has_value();
    }
};

TEST(SystemVolume, StepsStayWithinSilenceAndFullVolume)
{
    struct Case {
        double start, delta, expected;
        bool changed;
    };
    // 0.98 + 0.05 would be 1.03 and is cut to 1.0, a change. From 1.0 the same step still makes
    // one request, for 1.0, but reports no change.
    for (const Case &c : {Case{0.5, 0.05, 0.55, true}, Case{0.98, 0.05, 1.0, true}, Case{1.0, 0.05, 1.0, false},
                          Case{0.03, -0.05, 0.0, true}, Case{0.0, -0.05, 0.0, false}}) {
        FakeVolume volume;
        volume.level = c.start;
        EXPECT_EQ(changeSystemVolumeBy(volume, c.delta), c.changed) << c.start << " " << c.delta;
        EXPECT_DOUBLE_EQ(*volume.level, c.expected);
        ASSERT_EQ(volume.setTo.size(), 1u);
        EXPECT_GE(volume.setTo.front(), 0.0);
        EXPECT_LE(volume.setTo.front(), 1.0);
    }
}

TEST(SystemVolume, WithoutASoundServerNothingIsSet)
{
    FakeVolume volume;
    // An empty level stands for a volume that cannot be read.
    volume.level.reset();
    EXPECT_FALSE(changeSystemVolumeBy(volume, 0.05));
    EXPECT_TRUE(volume.setTo.empty());
}

// On a machine with a sound server: a step up and back leaves it as it was.
TEST(SystemVolume, TheSoundServerTakesAStepAndGivesItBack)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (!pactl.waitForFinished(3000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        GTEST_SKIP() << "no sound server answers pactl info";
    SystemVolume &server = SystemVolume::soundServer();
    const std::optional<double> before = server.volume();
    ASSERT_TRUE(before);
    // Steps towards the middle so that the range never cuts the step: 0.97 goes to 0.92, 0.2 to
    // 0.25.
    const double delta = *before > 0.5 ? -0.05 : 0.05;
    EXPECT_TRUE(changeSystemVolumeBy(server, delta));
    EXPECT_NEAR(*server.volume(), *before + delta, 0.01);
    server.setVolume(*before);
    EXPECT_NEAR(*server.volume(), *before, 0.01);
}

} // namespace
