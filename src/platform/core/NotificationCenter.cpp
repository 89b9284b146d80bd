/*
 * Keeps observations in an immutable shared list and calls the matching handlers on the main
 * thread. Adding or removing builds a new list under the mutex and swaps it in, while deliver
 * takes the current list under the mutex and walks it unlocked. Because a walk may still hold an
 * older list, removal also sets a flag in the observation, which deliver checks just before each
 * call.
 */
#include "platform/core/NotificationCenter.h"

#include "platform/core/MainThread.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

struct NotificationCenter::Observation {
    ObserverToken token;
    QString name;
    const void *object = nullptr;
    const QObject *context = nullptr;
    Handler handler;
    QMetaObject::Connection contextDestroyed;
    // Atomic because any thread may set it while the main thread reads it outside the mutex.
    std::atomic<bool> removed = false;

    bool observes(const QString &postedName, const void *postedObject) const
    {
        // The wildcards are on the observer's side only: a post with a null object reaches just
        // those observers that named no object.
        return (name.isEmpty() || name == postedName) && (!object || object == postedObject);
    }
};

NotificationCenter::NotificationCenter(QObject *parent)
    : QObject(parent)
{
    // Queued posts are delivered through this object's thread.
    if (const QCoreApplication *app = QCoreApplication::instance(); !parent && app && thread() != app->thread())
        moveToThread(app->thread());
}

NotificationCenter::~NotificationCenter()
{
    removeWhere([](const Observation &) { return true; });
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter *const center = new NotificationCenter;
    return *center;
}

ObserverToken NotificationCenter::addObserver(const QString &name, const void *object, QObject *context,
                                              Handler handler)
{
    auto observation = std::make_shared<Observation>();
    observation->name = name;
    observation->object = object;
    observation->context = context;
    observation->handler = std::move(handler);
    {
        QMutexLocker lock(&m_mutex);
        // Counting up before use makes the first id 1, leaving 0 for the invalid token. The token
        // must exist before the connection below, whose closure captures it.
        observation->token = ObserverToken{++m_lastId};
    }
    if (context) {
        const ObserverToken token = observation->token;
        // A direct connection removes the observation in the thread that destroys the context,
        // during its destruction; a queued one would leave the handler callable afterwards.
        observation->contextDestroyed = connect(
            context, &QObject::destroyed, this, [this, token] { removeObserver(token); }, Qt::DirectConnection);
    }
    QMutexLocker lock(&m_mutex);
    auto observations = std::make_shared<Observations>(*m_observations);
    observations->push_back(observation);
    m_observations = std::move(observations);
    return observation->token;
}

ScopedObserver NotificationCenter::observe(const QString &name, const void *object, Handler handler)
{
    return ScopedObserver(this, addObserver(name, object, nullptr, std::move(handler)));
}

void NotificationCenter::removeObserver(ObserverToken token)
{
    if (token.isValid())
        removeWhere([token](const Observation &o) { return o.token == token; });
}

void NotificationCenter::removeObserver(const QObject *context, const QString &name, const void *object)
{
    if (!context)
        return;
    removeWhere([&](const Observation &o) {
        return o.context == context && (name.isEmpty() || o.name == name) && (!object || o.object == object);
    });
}

void NotificationCenter::removeWhere(const std::function<bool(const Observation &)> &matches)
{
    // Declared outside the locked block so that the last references to removed handlers go after
    // the mutex is released. A captured object whose destructor calls back into the centre would
    // otherwise deadlock, as the mutex is not recursive.
    Observations removed;
    {
        QMutexLocker lock(&m_mutex);
        auto kept = std::make_shared<Observations>();
        for (const auto &observation : *m_observations)
            (matches(*observation) ? removed : *kept).push_back(observation);
        if (!removed.empty())
            m_observations = std::move(kept);
    }
    for (const auto &observation : removed) {
        // Stops a delivery that is still walking an older list from calling this handler later on.
        observation->removed = true;
        disconnect(observation->contextDestroyed);
    }
}

void NotificationCenter::post(const QString &name, const void *object, const QVariantMap &userInfo)
{
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification &notification)
{
    if (isMainThread())
        deliver(notification);
    else
        QMetaObject::invokeMethod(this, [this, notification] { deliver(notification); }, Qt::QueuedConnection);
}

bool NotificationCenter::isObserved(const QString &name, const void *object) const
{
    QMutexLocker lock(&m_mutex);
    return std::any_of(m_observations->cbegin(), m_observations->cend(), [&](const auto &observer) {
        return observer->observes(name, object) && !observer->removed;
    });
}

void NotificationCenter::deliver(const Notification &notification)
{
    std::shared_ptr<const Observations> observations;
    {
        QMutexLocker lock(&m_mutex);
        // Holding the list keeps its observations alive, so a handler may remove itself while it
        // is running.
        observations = m_observations;
    }
    // Handlers run outside the lock, so they may post, add and remove.
    for (const auto &observer : *observations) {
        if (observer->observes(notification.name, notification.object) && !observer->removed)
            observer->handler(notification);
    }
}

#include "moc_NotificationCenter.cpp"
