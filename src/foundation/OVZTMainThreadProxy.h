#pragma once

#include "platform/core/MainThread.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

// Sends messages to a target on the main thread and waits for them: from the
// main thread a message runs at once; from any other thread it runs on the
// main thread while the sender blocks, and its result comes back to the
// sender. The proxy owns its target, so the target outlives every message in
// flight. The main thread must never wait for a thread that is sending
// through a proxy: both would wait for ever.
template <typename Target>
class OVZTMainThreadProxy
{
public:
    explicit OVZTMainThreadProxy(std::shared_ptr<Target> target)
        : m_target(std::move(target))
    {
        if (!m_target)
            throw std::invalid_argument("OVZTMainThreadProxy needs a target");
    }

    const std::shared_ptr<Target> &target() const { return m_target; }

    // Performs message(target) on the main thread and returns its result.
    template <typename Message>
    std::invoke_result_t<Message, Target &> perform(Message &&message) const
    {
        using Result = std::invoke_result_t<Message, Target &>;
        Target &target = *m_target;
        if constexpr (std::is_void_v<Result>) {
            performOnMainThread([&] { message(target); }, true);
        } else {
            std::optional<Result> result;
            performOnMainThread([&] { result.emplace(message(target)); }, true);
            return std::move(*result);
        }
    }

private:
    std::shared_ptr<Target> m_target;
};

// A new proxy for target, the counterpart of asking any object for its
// main-thread proxy.
template <typename Target>
OVZTMainThreadProxy<Target> mainThreadProxy(std::shared_ptr<Target> target)
{
    return OVZTMainThreadProxy<Target>(std::move(target));
}
