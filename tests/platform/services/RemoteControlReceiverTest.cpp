/*
 * Feeds hand-made kernel input events to the receiver's static translation and compares the button
 * events that come out, so no device is needed. The list of held codes is the only state passed
 * from one read to the next, and the caller owns it. A last test starts a real receiver on paths
 * that lead to no device.
 */
#include "platform/services/RemoteControlButton.h"
#include "platform/services/RemoteControlReceiver.h"

#include <gtest/gtest.h>

#include <linux/input.h>

namespace {

namespace Button = RemoteControlButton;
using Event = RemoteControlReceiver::ButtonEvent;

// In the kernel's input protocol a value of 1 is a press, 2 an automatic repeat and 0 a release.
input_event key(int code, int value)
{
    input_event event{};
    event.type = EV_KEY;
    event.code = code;
    event.value = value;
    return event;
}

input_event sync()
{
    input_event event{};
    event.type = EV_SYN;
    return event;
}

TEST(RemoteControlReceiver, KeyEventsOfOneReadBecomeButtonEvents)
{
    struct Case {
        const char *name;
        std::vector<input_event> input;
        std::vector<Event> expected;
    };
    // The previous-song key is never released here, yet both halves of its click are expected:
    // such a click is complete at the press. Plus waits for its real release instead, and its
    // repeat adds nothing.
    const std::vector<Case> cases = {
        {"two presses in one read are two clicks",
         {key(KEY_NEXTSONG, 1), sync(), key(KEY_NEXTSONG, 0), key(KEY_PREVIOUSSONG, 1), sync()},
         {{Button::right, true}, {Button::right, false}, {Button::left, true}, {Button::left, false}}},
        {"plus reports its own press and release",
         {key(KEY_VOLUMEUP, 1), key(KEY_VOLUMEUP, 2), key(KEY_VOLUMEUP, 0)},
         {{Button::plus, true}, {Button::plus, false}}},
        {"a held play key is the held code until released",
         {key(KEY_PLAYPAUSE, 1), key(KEY_PLAYPAUSE, 2), key(KEY_PLAYPAUSE, 2), key(KEY_PLAYPAUSE, 0)},
         {{Button::play, true}, {Button::play, false}, {Button::playHeld, true}, {Button::playHeld, false}}},
        {"keys that are no button are skipped", {key(KEY_A, 1), key(KEY_A, 0)}, {}},
    };
    for (const Case &c : cases) {
        std::vector<int> held;
        EXPECT_EQ(RemoteControlReceiver::buttonEvents(c.input.data(), int(c.input.size()), held), c.expected)
            << c.name;
        EXPECT_TRUE(held.empty()) << c.name;
    }
}

TEST(RemoteControlReceiver, AHoldSpansReads)
{
    std::vector<int> held;
    const input_event first[] = {key(KEY_MENU, 1), key(KEY_MENU, 2)};
    const input_event second[] = {key(KEY_MENU, 2), key(KEY_MENU, 0)};
    // The first repeat begins the hold. The repeat in the second read must not begin it again,
    // which works only because held is passed on.
    EXPECT_EQ(RemoteControlReceiver::buttonEvents(first, 2, held).back(), (Event{Button::menuHeld, true}));
    EXPECT_EQ(RemoteControlReceiver::buttonEvents(second, 2, held), (std::vector<Event>{{Button::menuHeld, false}}));
}

TEST(RemoteControlReceiver, ListeningWithoutAReceiverSaysSo)
{
    RemoteControlReceiver receiver;
    EXPECT_EQ(receiver.startListening(QString()), RemoteControlReceiver::StartResult::NoReceiver);
    EXPECT_EQ(receiver.startListening(QStringLiteral("/dev/input/no-such-event")),
              RemoteControlReceiver::StartResult::NoReceiver);
    EXPECT_FALSE(receiver.isListening());
}

} // namespace
