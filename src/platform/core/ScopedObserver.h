#pragma once

#include "platform/core/ObserverToken.h"

#include <QPointer>

class NotificationCenter;

// Owns one observation: ends it when destroyed or reset. Outliving its
// centre is harmless.
class ScopedObserver {
public:
    ScopedObserver() = default;
    ScopedObserver(NotificationCenter *center, ObserverToken token);
    ScopedObserver(ScopedObserver &&other) noexcept;
    ScopedObserver &operator=(ScopedObserver &&other) noexcept;
    ScopedObserver(const ScopedObserver &) = delete;
    ScopedObserver &operator=(const ScopedObserver &) = delete;
    ~ScopedObserver();

    ObserverToken token() const { return m_token; }
    void reset();

private:
    QPointer<NotificationCenter> m_center;
    ObserverToken m_token;
};
