#pragma once

#include <functional>

class EventScheduler;

// Sits between a remote control and the application: counts clicks of a
// button pressed again within the click time, and turns plus or minus held
// down for 0.4 s into their held codes, for remotes that send no held code
// of their own. The application sees a click sequence as one press and one
// release carrying the number of clicks, the click time after the last
// press. Lives on the thread of its scheduler.
class MultiClickRemoteBehavior {
public:
    // The button's code, whether it went down, and how many clicks it makes.
    using Delegate = std::function<void(int code, bool pressedDown, int clickCount)>;

    explicit MultiClickRemoteBehavior(EventScheduler &scheduler);

    void setDelegate(Delegate delegate);
    void setSimulateHoldEvent(bool simulate);
    // On: the six plain buttons count clicks; off: none.
    void setClickCountingEnabled(bool enabled);
    void setClickCountEnabledButtons(int buttons);
    void setMaximumClickCountTimeDifference(double seconds);
    double maximumClickCountTimeDifference() const;

    // An event of a remote whose own codes are deviceButtons.
    void sendRemoteButtonEvent(int code, bool pressedDown, int deviceButtons);

private:
    bool simulatesHoldForButton(int code, int deviceButtons) const;
    bool countsClicksFor(int code) const;
    void holdButtonEvent(int code, bool pressedDown);
    void countClick(int code);
    void sendSimulatedHoldEvent(double pressTime);
    void executeClickCountEvent(int code, double pressTime);
    void scheduleClickCountEvent(int code, double pressTime, double delay);

    EventScheduler &m_scheduler;
    Delegate m_delegate;
    bool m_simulateHoldEvents = false;
    bool m_lastEventSimulatedHold = false;
    int m_lastHoldEvent = 0;
    double m_lastHoldEventTime = 0;
    int m_clickCountEnabledButtons = 0;
    double m_maxClickTimeDifference = 0.35;
    double m_lastClickCountEventTime = 0;
    int m_lastClickCountEvent = 0;
    int m_eventClickCount = 0;
};
