#pragma once

#include <QString>
#include <QVariantMap>

// One announcement made through a NotificationCenter: what happened (name),
// who it happened to (object, compared by identity only) and any details.
struct Notification {
    QString name;
    const void *object = nullptr;
    QVariantMap userInfo;
};
