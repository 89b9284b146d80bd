#pragma once

#include <QtGlobal>

// Names one observation registered with a NotificationCenter, for removing
// it later. A default-constructed token names none.
struct ObserverToken {
    quint64 id = 0;

    bool isValid() const { return id != 0; }
    friend bool operator==(ObserverToken, ObserverToken) = default;
};
