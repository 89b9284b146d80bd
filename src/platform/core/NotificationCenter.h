#pragma once

#include "platform/core/Notification.h"
#include "platform/core/ObserverToken.h"
#include "platform/core/ScopedObserver.h"

#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Delivers notifications by name to the closures that observe them.
//
// An observation names the notification it wants (an empty name: every
// notification) and the object it wants it from (nullptr: any object).
// Posting on the main thread calls the matching observers at once, in the
// order they were added; an observer added during a post is first called for
// the next post, and one removed during a post is not called again. A post
// from any other thread is queued and delivered on the main thread.
//
// Observers can be added and removed from any thread.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const Notification &)>;

    explicit NotificationCenter(QObject *parent = nullptr);
    ~NotificationCenter() override;

    // The application's centre; it lives as long as the process.
    static NotificationCenter &defaultCenter();

    // Adds an observation that lasts until it is removed by its token or by
    // its context, or until the context (when given) is destroyed.
    ObserverToken addObserver(const QString &name, const void *object, QObject *context, Handler handler);

    // Adds an observation that lasts as long as the returned owner.
    [[nodiscard]] ScopedObserver observe(const QString &name, const void *object, Handler handler);

    void removeObserver(ObserverToken token);

    // Removes the context's observations of name (empty: of every name) from
    // object (nullptr: from any object). An observation is removed only when
    // it was added with exactly that name and object.
    void removeObserver(const QObject *context, const QString &name = QString(), const void *object = nullptr);

    void post(const Notification &notification);
    // Whether a post of name from object would reach anyone: a sender that
    // posts many notifications at once builds the user info of none that
    // no one hears.
    bool isObserved(const QString &name, const void *object) const;
    void post(const QString &name, const void *object = nullptr, const QVariantMap &userInfo = QVariantMap());

private:
    struct Observation;

    using Observations = std::vector<std::shared_ptr<Observation>>;

    void deliver(const Notification &notification);
    void removeWhere(const std::function<bool(const Observation &)> &matches);

    mutable QMutex m_mutex;
    // Replaced whole by every change, never changed in place: a post walks
    // the list it found without copying it, however many observers there
    // are, and adding or removing during the walk leaves it alone.
    std::shared_ptr<const Observations> m_observations = std::make_shared<const Observations>();
    quint64 m_lastId = 0;
};
