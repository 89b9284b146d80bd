/*
 * Sends button events to the click counter and compares all that its delegate gets with a whole
 * expected list, so order, direction, count and the absence of extra events are checked at once.
 * Time passes only when the fixture advances its scheduler, so the machine's speed has no say. The
 * one test clears the list between rounds, as they share a single behavior.
 */
#include "platform/services/MultiClickRemoteBehavior.h"
#include "platform/services/RemoteControlButton.h"
#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

namespace Button = RemoteControlButton;

using Delivered = std::tuple<int, bool, int>; // code, pressed down, clicks

// Buttons chosen for counting, with a click time of their own: the chosen
// button's clicks within it make one press carrying their number; slower
// clicks, and every button not chosen, arrive one by one.
struct ChosenButtons : ::testing::Test {
    ManualScheduler clock;
    // Built with the clock, which therefore has to stay declared before it.
    MultiClickRemoteBehavior behavior{clock};
    std::vector<Delivered> delivered;

    ChosenButtons()
    {
        behavior.setClickCountEnabledButtons(Button::plus);
        behavior.setMaximumClickCountTimeDifference(0.1);
        behavior.setDelegate([this](int code, bool down, int clicks) { delivered.emplace_back(code, down, clicks); });
    }

    void clickTwice(int code, double gap)
    {
        for (int click = 0; click < 2; ++click) {
            behavior.sendRemoteButtonEvent(code, true, Button::plainButtons);
            behavior.sendRemoteButtonEvent(code, false, Button::plainButtons);
            // Press and release fall on the same clock time, so the gap runs from one press to the
            // next.
            clock.advance(gap);
        }
        // Lets the click time run out after the last click too, so that a press still held back is
        // delivered before the list is read.
        clock.advance(1);
    }
};

TEST_F(ChosenButtons, CountClicksWithinTheirClickTimeOnly)
{
    EXPECT_DOUBLE_EQ(behavior.maximumClickCountTimeDifference(), 0.1);
    clickTwice(Button::plus, 0.05);
    EXPECT_EQ(delivered, (std::vector<Delivered>{{Button::plus, true, 2}, {Button::plus, false, 2}}));

    delivered.clear();
    clickTwice(Button::plus, 0.2);
    EXPECT_EQ(delivered, (std::vector<Delivered>{{Button::plus, true, 1},
                                                 {Button::plus, false, 1},
                                                 {Button::plus, true, 1},
                                                 {Button::plus, false, 1}}));

    delivered.clear();
    clickTwice(Button::minus, 0.05);
    EXPECT_EQ(delivered, (std::vector<Delivered>{{Button::minus, true, 1},
                                                 {Button::minus, false, 1},
                                                 {Button::minus, true, 1},
                                                 {Button::minus, false, 1}}));
}

} // namespace
