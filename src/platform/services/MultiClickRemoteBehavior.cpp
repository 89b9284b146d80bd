/*
 * Turns raw presses and releases into holds and counted clicks by means of delayed calls. A press
 * that may become a hold is kept back until its release or the hold timer decides. Scheduled calls
 * are not cancelled; hold and click timers carry the time of their press and compare it with the
 * latest one. The delegate must be set before events count, as they are dropped without it.
 */
#include "platform/services/MultiClickRemoteBehavior.h"

#include "platform/services/EventScheduler.h"
#include "platform/services/RemoteControlButton.h"

namespace {

constexpr double holdDelay = 0.4;
constexpr double releaseDelay = 0.1;

} // namespace

MultiClickRemoteBehavior::MultiClickRemoteBehavior(EventScheduler &scheduler)
    : m_scheduler(scheduler)
{
}

void MultiClickRemoteBehavior::setDelegate(Delegate delegate)
{
    m_delegate = std::move(delegate);
}

void MultiClickRemoteBehavior::setSimulateHoldEvent(bool simulate)
{
    m_simulateHoldEvents = simulate;
}

void MultiClickRemoteBehavior::setClickCountingEnabled(bool enabled)
{
    m_clickCountEnabledButtons = enabled ? RemoteControlButton::plainButtons : 0;
}

void MultiClickRemoteBehavior::setClickCountEnabledButtons(int buttons)
{
    m_clickCountEnabledButtons = buttons;
}

void MultiClickRemoteBehavior::setMaximumClickCountTimeDifference(double seconds)
{
    m_maxClickTimeDifference = seconds;
}

double MultiClickRemoteBehavior::maximumClickCountTimeDifference() const
{
    return m_maxClickTimeDifference;
}

bool MultiClickRemoteBehavior::simulatesHoldForButton(int code, int deviceButtons) const
{
    const int held = RemoteControlButton::heldCode(code);
    // A hold is simulated for a plain button whose held code the device does not list. Plus is 2
    // and its held code 128, so a device without bit 128 qualifies; the first test keeps held
    // codes themselves out.
    return code <= RemoteControlButton::left && m_simulateHoldEvents && (deviceButtons & held) != held;
}

bool MultiClickRemoteBehavior::countsClicksFor(int code) const
{
    return (m_clickCountEnabledButtons & code) == code;
}

void MultiClickRemoteBehavior::sendRemoteButtonEvent(int code, bool pressedDown, int deviceButtons)
{
    if (!m_delegate)
        return;
    // While a click sequence is open, further presses skip hold detection and go straight to the
    // counting.
    if (simulatesHoldForButton(code, deviceButtons) && m_lastClickCountEvent == 0) {
        holdButtonEvent(code, pressedDown);
    } else if (countsClicksFor(code)) {
        // Releases are not needed here, since the delegate gets a release of its own after the
        // count.
        if (pressedDown)
            countClick(code);
    } else {
        m_delegate(code, pressedDown, 1);
    }
}

void MultiClickRemoteBehavior::holdButtonEvent(int code, bool pressedDown)
{
    if (pressedDown) {
        const double pressTime = m_scheduler.now();
        m_lastHoldEvent = code;
        m_lastHoldEventTime = pressTime;
        // The press is not reported yet, as it may turn out a click or a hold.
        m_scheduler.callAfter(holdDelay, [this, pressTime] { sendSimulatedHoldEvent(pressTime); });
        return;
    }
    // The hold was already announced, so this release ends it under the held code and is no click.
    if (m_lastEventSimulatedHold) {
        m_lastHoldEvent = 0;
        m_lastEventSimulatedHold = false;
        m_delegate(RemoteControlButton::heldCode(code), false, 1);
        return;
    }
    m_lastHoldEvent = 0;
    // Without counting, the press kept back is delivered now, directly followed by its release.
    if (!countsClicksFor(code)) {
        m_delegate(code, true, 1);
        m_delegate(code, false, 1);
        return;
    }
    const double pressTime = m_lastHoldEventTime;
    m_lastClickCountEvent = code;
    m_lastClickCountEventTime = pressTime;
    m_eventClickCount = 1;
    // The click time runs from the press, not the release: let go after 0.1 s, 0.25 s of the
    // default 0.35 remain. After 0.38 s the delay is negative, which the main loop's scheduler
    // takes as zero.
    scheduleClickCountEvent(code, pressTime, m_maxClickTimeDifference - (m_scheduler.now() - pressTime));
}

void MultiClickRemoteBehavior::countClick(int code)
{
    const double now = m_scheduler.now();
    m_eventClickCount = m_lastClickCountEvent == code ? m_eventClickCount + 1 : 1;
    m_lastClickCountEvent = code;
    m_lastClickCountEventTime = now;
    scheduleClickCountEvent(code, now, m_maxClickTimeDifference);
}

void MultiClickRemoteBehavior::scheduleClickCountEvent(int code, double pressTime, double delay)
{
    m_scheduler.callAfter(delay, [this, code, pressTime] { executeClickCountEvent(code, pressTime); });
}

void MultiClickRemoteBehavior::sendSimulatedHoldEvent(double pressTime)
{
    // A release in the meantime cleared the button, and a newer press changed the time; either
    // makes this timer void.
    if (m_lastHoldEvent == 0 || m_lastHoldEventTime != pressTime)
        return;
    m_lastEventSimulatedHold = true;
    m_delegate(RemoteControlButton::heldCode(m_lastHoldEvent), true, 1);
}

// A later click of the same button supersedes this one; the release follows
// on a timer rather than holding up the event loop.
void MultiClickRemoteBehavior::executeClickCountEvent(int code, double pressTime)
{
    // The count is copied and the state cleared before the delegate runs, so an event sent from
    // inside it opens a new sequence. The later release uses the copy.
    const int clickCount = m_eventClickCount;
    if (code == m_lastClickCountEvent && pressTime != m_lastClickCountEventTime)
        return;
    m_lastClickCountEvent = 0;
    m_lastClickCountEventTime = 0;
    m_eventClickCount = 0;
    m_delegate(code, true, clickCount);
    m_scheduler.callAfter(releaseDelay, [this, code, clickCount] { m_delegate(code, false, clickCount); });
}
