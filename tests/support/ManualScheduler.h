#pragma once

#include "platform/services/EventScheduler.h"

#include <map>

// A scheduler whose time moves only when the test says so.
class ManualScheduler final : public EventScheduler {
public:
    double now() const override { return m_now; }

    void callAfter(double seconds, std::function<void()> call) override
    {
        m_calls.emplace(m_now + std::max(0.0, seconds), std::move(call));
    }

    // Runs every call due by now + seconds, in time order, with the clock
    // standing at each call's time.
    void advance(double seconds)
    {
        const double end = m_now + seconds;
        while (!m_calls.empty() && m_calls.begin()->first <= end + 1e-9) {
            auto next = m_calls.begin();
            m_now = std::max(m_now, next->first);
            std::function<void()> call = std::move(next->second);
            m_calls.erase(next);
            call();
        }
        m_now = end;
    }

private:
    double m_now = 1000.0;
    std::multimap<double, std::function<void()>> m_calls;
};
