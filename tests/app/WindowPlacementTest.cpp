/*
 * Checks how window frames are fitted onto a screen whose origin is not zero, so that code taking
 * the screen to start at 0,0 would fail. One test places single frames, the other feeds each
 * cascaded frame back in as the previous one.
 */
#include "app/WindowPlacement.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// A screen right of a first one of 1600 pixels, with a panel 40 high on top.
const QRect kScreen(1600, 40, 1600, 960);

} // namespace

TEST(WindowPlacement, AFrameIsMovedAndShrunkOntoItsScreen)
{
    const struct {
        const char *name;
        QRect frame;
        QRect placed;
    } cases[] = {
        {"inside stays", QRect(1700, 100, 800, 600), QRect(1700, 100, 800, 600)},
        {"past the bottom-right corner", QRect(2900, 700, 720, 480), QRect(2480, 520, 720, 480)},
        {"above and left of the screen", QRect(1500, 0, 720, 480), QRect(1600, 40, 720, 480)},
        {"taller than the screen", QRect(1700, 300, 800, 1100), QRect(1700, 40, 800, 960)},
        {"larger than the screen", QRect(0, 0, 2000, 1200), kScreen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windowFrameOnScreen(c.frame, kScreen), c.placed);
    }
}

TEST(WindowPlacement, WindowsCascadeAndWrapBackToTheTopLeftBeforePassingAnEdge)
{
    const QSize size(1000, 700);
    QRect frame(kScreen.topLeft(), size);
    QList<QRect> frames{frame};
    // The height leaves 960 - 700 = 260 pixels of room, which ten steps of 24 fit and an eleventh
    // (264) does not, so 20 steps must wrap.
    for (int i = 0; i < 20; ++i) {
        frame = cascadedWindowFrame(frame, size, kScreen);
        frames.append(frame);
    }
    int wraps = 0;
    for (qsizetype i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(kScreen.contains(frames[i]));
        EXPECT_EQ(frames[i].size(), size);
        if (frames[i].topLeft() == kScreen.topLeft())
            ++wraps;
        else
            EXPECT_EQ(frames[i].topLeft() - frames[i - 1].topLeft(), QPoint(24, 24));
    }
    EXPECT_GT(wraps, 0);

    // A window larger than the screen opens at its top-left, as large as it.
    EXPECT_EQ(cascadedWindowFrame(QRect(kScreen.topLeft(), size), QSize(1800, 1000), kScreen), kScreen);
}
