/*
 * Plays button presses against a clock that moves only when a test advances it, and checks what
 * reaches the application. A press or release goes to the behavior, which tells single clicks,
 * series of clicks and holds apart and calls its delegate; the delegate hands the result to the
 * dispatch, which calls the target. The target writes down most calls as strings, so a test can
 * compare both what happened and in which order. Behavior and dispatch share one clock, so click
 * times, slideshow and volume steps all advance together.
 */
#include "app/RemoteControlDispatch.h"
#include "app/RemoteControlTarget.h"
#include "platform/services/MultiClickRemoteBehavior.h"
#include "platform/services/RemoteControlButton.h"
#include "support/ManualScheduler.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

namespace Button = RemoteControlButton;

// What the remote did, in order.
struct RecordingTarget final : RemoteControlTarget {
    QStringList calls;
    bool fullScreen = false;
    // At 0 goToNextPage() returns false and records nothing, which ends a slideshow. The 100 pages
    // outlast the tests that don't set it.
    int pagesLeft = 100;

    void zoomIn() override { calls << QStringLiteral("zoomIn"); }
    void zoomOut() override { calls << QStringLiteral("zoomOut"); }
    bool goToNextPage() override
    {
        if (pagesLeft == 0)
            return false;
        --pagesLeft;
        calls << QStringLiteral("next");
        return true;
    }
    void goToPreviousPage() override { calls << QStringLiteral("previous"); }
    void goToFirstPage() override { calls << QStringLiteral("first"); }
    void goToLastPage() override { calls << QStringLiteral("last"); }
    void autoScale() override { calls << QStringLiteral("autoScale"); }
    bool isShowingFullScreen() const override { return fullScreen; }
    void enterFullScreen() override
    {
        fullScreen = true;
        calls << QStringLiteral("enterFullScreen");
    }
    void exitFullScreen() override
    {
        fullScreen = false;
        calls << QStringLiteral("exitFullScreen");
    }
    bool changeSystemVolumeBy(double delta) override
    {
        // Only the direction is recorded, so the tests don't depend on the size of a volume step.
        calls << (delta > 0 ? QStringLiteral("louder") : QStringLiteral("softer"));
        return true;
    }
    void playVolumeChangedSound() override {}
    void stopListening() override { calls << QStringLiteral("stopListening"); }
    void quit() override { calls << QStringLiteral("quit"); }
};

// A remote as the receiver delivers it: plus and minus without held codes of
// their own, the other buttons with theirs.
constexpr int receiverButtons = Button::plainButtons | Button::menuHeld | Button::playHeld | Button::rightHeld
    | Button::leftHeld;

struct RemoteControl : ::testing::Test {
    ManualScheduler clock;
    RecordingTarget target;
    RemoteControlDispatch dispatch{clock, target, 0.5};
    MultiClickRemoteBehavior behavior{clock};

    RemoteControl()
    {
        behavior.setSimulateHoldEvent(true);
        behavior.setClickCountingEnabled(true);
        behavior.setDelegate([this](int code, bool down, int clicks) { dispatch.remoteButton(code, down, clicks); });
    }

    // With the default gap, presses are 0.15 s apart and count as one series; a gap of 0.5 s ends
    // the series and lets its action happen.
    void click(int code, double gapAfter = 0.1)
    {
        behavior.sendRemoteButtonEvent(code, true, receiverButtons);
        clock.advance(0.05);
        behavior.sendRemoteButtonEvent(code, false, receiverButtons);
        clock.advance(gapAfter);
    }
};

TEST_F(RemoteControl, ASingleClickActsTheClickTimeAfterThePress)
{
    behavior.sendRemoteButtonEvent(Button::plus, true, receiverButtons);
    clock.advance(0.05);
    behavior.sendRemoteButtonEvent(Button::plus, false, receiverButtons);
    // Now 0.34 s after the press, still within the click time; the next step goes to 0.46 s, past
    // the press and the release that follows it.
    clock.advance(0.29);
    EXPECT_TRUE(target.calls.isEmpty());
    // The release reaches the application 0.1 s after the press it delivers.
    clock.advance(0.02 + 0.1);
    EXPECT_EQ(target.calls, QStringList{QStringLiteral("zoomIn")});
}

TEST_F(RemoteControl, DoubleClicksOfPlusRaiseTheDelayStepByStepAndStartTheSlideshow)
{
    // The delay starts at 0.5 s, so the first double click already gives 0.75.
    for (double expected : {0.75, 1.0, 2.0, 3.0}) {
        click(Button::plus);
        click(Button::plus, 0.5);
        EXPECT_DOUBLE_EQ(dispatch.playBackDelay(), expected);
        EXPECT_TRUE(dispatch.isPlaying());
    }
    target.calls.clear();
    // The slideshow is running at a delay of 3 s, so exactly one page turn falls into these 3 s.
    clock.advance(3.0);
    EXPECT_EQ(target.calls, QStringList{QStringLiteral("next")});
}

TEST_F(RemoteControl, DoubleClicksOfMinusLowerTheDelayButNotBelowHalfASecond)
{
    click(Button::minus);
    click(Button::minus, 0.5);
    EXPECT_DOUBLE_EQ(dispatch.playBackDelay(), 0.5);
}

TEST_F(RemoteControl, HoldingPlusChangesTheVolumeEveryHalfSecondUntilReleased)
{
    behavior.sendRemoteButtonEvent(Button::plus, true, receiverButtons);
    // The hold is recognized between 0.39 and 0.41 s. That only starts the volume change; the
    // first step comes half a second later, the second at 1.41 s, just before the release.
    clock.advance(0.39);
    EXPECT_FALSE(dispatch.isChangingVolume());
    clock.advance(0.02);
    EXPECT_TRUE(dispatch.isChangingVolume());
    EXPECT_TRUE(target.calls.isEmpty());
    clock.advance(0.5);
    EXPECT_EQ(target.calls, QStringList{QStringLiteral("louder")});
    clock.advance(0.5);
    behavior.sendRemoteButtonEvent(Button::plus, false, receiverButtons);
    EXPECT_FALSE(dispatch.isChangingVolume());
    clock.advance(2.0);
    EXPECT_EQ(target.calls, (QStringList{QStringLiteral("louder"), QStringLiteral("louder")}));
}

TEST_F(RemoteControl, FourClicksOfMenuQuit)
{
    for (int i = 0; i < 4; ++i)
        click(Button::menu);
    clock.advance(1.0);
    // The exact list also shows that the first three clicks did nothing of their own while the
    // series was still open.
    EXPECT_EQ(target.calls, (QStringList{QStringLiteral("stopListening"), QStringLiteral("quit")}));
}

TEST_F(RemoteControl, PlayStartsTheSlideshowInFullScreenAndStopsIt)
{
    click(Button::play, 0.5);
    EXPECT_TRUE(target.fullScreen);
    EXPECT_TRUE(dispatch.isPlaying());
    // At a delay of 0.5 s, two page turns fit: the slideshow started shortly before this second
    // began, and its first turn comes one delay after the start, not at once.
    clock.advance(1.0);
    EXPECT_EQ(target.calls.count(QStringLiteral("next")), 2);
    click(Button::play, 0.5);
    EXPECT_FALSE(dispatch.isPlaying());
    target.calls.clear();
    clock.advance(2.0);
    EXPECT_TRUE(target.calls.isEmpty());
    // Double play leaves full screen.
    click(Button::play);
    click(Button::play, 0.5);
    EXPECT_FALSE(target.fullScreen);
}

TEST_F(RemoteControl, TheSlideshowStopsOnTheLastPage)
{
    target.pagesLeft = 2;
    click(Button::play, 0.5);
    // Time for about ten turns: two succeed, the third finds no page left and stops the slideshow.
    clock.advance(5.0);
    EXPECT_FALSE(dispatch.isPlaying());
    EXPECT_EQ(target.calls.count(QStringLiteral("next")), 2);
}

} // namespace
