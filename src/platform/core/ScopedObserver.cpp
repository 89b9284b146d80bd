/*
 * Ties an observer's registration to the lifetime of one object; moving hands centre and token on
 * together, so the source has nothing left to remove.
 */
#include "platform/core/ScopedObserver.h"

#include "platform/core/NotificationCenter.h"

#include <utility>

ScopedObserver::ScopedObserver(NotificationCenter *center, ObserverToken token)
    : m_center(center)
    , m_token(token)
{
}

ScopedObserver::ScopedObserver(ScopedObserver &&other) noexcept
    : m_center(std::exchange(other.m_center, nullptr))
    , m_token(std::exchange(other.m_token, ObserverToken{}))
{
}

ScopedObserver &ScopedObserver::operator=(ScopedObserver &&other) noexcept
{
    if (this != &other) {
        // The observation held so far must end before its token is overwritten.
        reset();
        m_center = std::exchange(other.m_center, nullptr);
        m_token = std::exchange(other.m_token, ObserverToken{});
    }
    return *this;
}

ScopedObserver::~ScopedObserver()
{
    reset();
}

void ScopedObserver::reset()
{
    // The QPointer is null once the centre is destroyed.
    if (m_center)
        m_center->removeObserver(m_token);
    m_center = nullptr;
    m_token = {};
}
