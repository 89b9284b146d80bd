/*
 * Checks who receives a posted notification, in what order and on which thread, and how
 * observations end. Most tests register labelled observers through the fixture's record, post to
 * its centre and compare the labels collected in calls, so a single comparison covers both the
 * recipients and their order. Observations end by token, by scoped owner, by context or with the
 * destruction of the context. The remaining tests cover changes made while a post is running,
 * posts from another thread and the shared default centre.
 */
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

const QString Changed = QStringLiteral("ObjectAttributesChanged");
const QString Redisplay = QStringLiteral("ObjectNeedsRedisplaying");

// A new fixture is built for each test, so the centre starts without observers and calls starts
// empty.
class NotificationCenterTest : public ::testing::Test {
protected:
    // Adds an observer that records its label each time it is called.
    ObserverToken record(const QString &label, const QString &name, const void *object, QObject *context = nullptr)
    {
        return center.addObserver(name, object, context, [this, label](const Notification &) { calls << label; });
    }

    NotificationCenter center;
    QStringList calls;
    // Only the addresses of document and page matter, as two distinct senders; their values are
    // never read.
    int document = 0;
    int page = 0;
};

} // namespace

TEST_F(NotificationCenterTest, deliversToObserversMatchingNameAndObjectInTheOrderAdded)
{
    record(QStringLiteral("any name, any object"), QString(), nullptr);
    record(QStringLiteral("changed, any object"), Changed, nullptr);
    record(QStringLiteral("changed, document"), Changed, &document);
    record(QStringLiteral("changed, page"), Changed, &page);
    record(QStringLiteral("any name, page"), QString(), &page);
    record(QStringLiteral("redisplay, any object"), Redisplay, nullptr);

    struct Case {
        QString name;
        const void *object;
        QStringList expected;
    };
    // An empty name or null object is a wildcard for the observer but not for the sender: a post
    // with a null object reaches only observers registered for any object.
    const Case cases[] = {
        {Changed, &document, {"any name, any object", "changed, any object", "changed, document"}},
        {Changed, &page, {"any name, any object", "changed, any object", "changed, page", "any name, page"}},
        {Changed, nullptr, {"any name, any object", "changed, any object"}},
        {Redisplay, &page, {"any name, any object", "any name, page", "redisplay, any object"}},
        {QStringLiteral("PageCountChanged"), &document, {"any name, any object"}},
    };
    for (const Case &c : cases) {
        calls.clear();
        center.post(c.name, c.object);
        EXPECT_EQ(calls, c.expected) << c.name.toStdString();
    }
}

TEST_F(NotificationCenterTest, handlerReceivesNameObjectAndUserInfo)
{
    Notification received;
    // The returned owner has to be kept in a variable, since the observation ends when it is
    // destroyed.
    ScopedObserver observer = center.observe(Changed, nullptr, [&](const Notification &n) { received = n; });
    center.post(Changed, &document, {{QStringLiteral("object"), 42}, {QStringLiteral("rect"), QRectF(1, 2, 3, 4)}});

    EXPECT_EQ(received.name, Changed);
    EXPECT_EQ(received.object, &document);
    EXPECT_EQ(received.userInfo.value(QStringLiteral("object")).toInt(), 42);
    EXPECT_EQ(received.userInfo.value(QStringLiteral("rect")).toRectF(), QRectF(1, 2, 3, 4));
}

TEST_F(NotificationCenterTest, removalByTokenAndByScopedOwnerEndsOnlyThatObservation)
{
    const ObserverToken first = record(QStringLiteral("first"), Changed, nullptr);
    record(QStringLiteral("second"), Changed, nullptr);
    {
        ScopedObserver scoped = center.observe(Changed, nullptr, [&](const Notification &) { calls << "scoped"; });
        // Moving hands the observation over: the post below must reach it exactly once, and it
        // ends when this block closes.
        ScopedObserver moved = std::move(scoped);
        center.post(Changed);
        EXPECT_EQ(calls, QStringList({"first", "second", "scoped"}));
    }
    calls.clear();
    center.removeObserver(first);
    // Removing the same token twice, or a token that was never issued, must do nothing and leave
    // the second observer in place.
    center.removeObserver(first);
    center.removeObserver(ObserverToken{});
    center.post(Changed);
    EXPECT_EQ(calls, QStringList({"second"}));
}

// A sender skips building what no one hears: the answer must match what a
// post would reach, for every kind of observation.
TEST_F(NotificationCenterTest, isObservedAnswersWhetherAPostWouldReachAnyone)
{
    const struct {
        const char *observation;
        QString observedName;
        const void *observedObject;
        bool removed;
        QString postedName;
        const void *postedObject;
    } cases[] = {
        {"same name, any object", Changed, nullptr, false, Changed, &page},
        {"same name and object", Changed, &page, false, Changed, &page},
        {"same name, other object", Changed, &document, false, Changed, &page},
        {"other name", Redisplay, nullptr, false, Changed, &page},
        {"every name", QString(), nullptr, false, Changed, &page},
        {"removed", Changed, nullptr, true, Changed, &page},
    };
    for (const auto &c : cases) {
        // A new centre for each case, so an observation from an earlier row cannot answer for this
        // one.
        NotificationCenter fresh;
        int reached = 0;
        const ObserverToken token =
            fresh.addObserver(c.observedName, c.observedObject, nullptr, [&](const Notification &) { ++reached; });
        if (c.removed)
            fresh.removeObserver(token);
        // Asked before the post, as a sender would, and then compared with what the post really
        // reached. The expected answer is therefore measured and not written in the table.
        const bool observed = fresh.isObserved(c.postedName, c.postedObject);
        fresh.post(c.postedName, c.postedObject);
        EXPECT_EQ(observed, reached > 0) << c.observation;
    }
    EXPECT_FALSE(NotificationCenter().isObserved(Changed, &page));
}

TEST(NotificationCenterLifetimeTest, scopedObserverMayOutliveItsCentre)
{
    // Declared outside the block so that it is still there once the centre has gone.
    ScopedObserver observer;
    {
        NotificationCenter center;
        observer = center.observe(QString(), nullptr, [](const Notification &) {});
    }
    // Must notice that the centre no longer exists and not call into it. Getting past this line is
    // the whole test.
    observer.reset();
    SUCCEED();
}

TEST_F(NotificationCenterTest, contextObservationsEndWhenTheContextIsDestroyed)
{
    auto view = std::make_unique<QObject>();
    QObject inspector;
    record(QStringLiteral("view"), Changed, nullptr, view.get());
    record(QStringLiteral("inspector"), Changed, nullptr, &inspector);

    // Nothing is removed explicitly: destroying the context object alone has to end its
    // observation, while the inspector's stays.
    view.reset();
    center.post(Changed);
    EXPECT_EQ(calls, QStringList({"inspector"}));
}

TEST_F(NotificationCenterTest, removingByContextMatchesNameAndObjectExactly)
{
    QObject owner;
    QObject other;
    record(QStringLiteral("changed, document"), Changed, &document, &owner);
    record(QStringLiteral("changed, page"), Changed, &page, &owner);
    record(QStringLiteral("redisplay, any"), Redisplay, nullptr, &owner);
    record(QStringLiteral("any, any"), QString(), nullptr, &owner);
    record(QStringLiteral("other"), Changed, &document, &other);

    // Posts three times and returns all the labels in one list, so the expected lists below read
    // as the document post, the page post and the redisplay post in turn.
    const auto deliveredToOwner = [&] {
        calls.clear();
        center.post(Changed, &document);
        center.post(Changed, &page);
        center.post(Redisplay, &page);
        return calls;
    };
    // Compares against what was registered, not against what a post would match: "any, any" also
    // hears this name and object, yet it stays.
    center.removeObserver(&owner, Changed, &page);
    // The document post gives the first three labels, the page post only "any, any" now that its
    // own observer is gone, and the redisplay post the last two.
    EXPECT_EQ(deliveredToOwner(),
              QStringList({"changed, document", "any, any", "other", "any, any", "redisplay, any", "any, any"}));
    center.removeObserver(&owner, Redisplay);
    EXPECT_EQ(deliveredToOwner(), QStringList({"changed, document", "any, any", "other", "any, any", "any, any"}));
    // With neither name nor object given, everything left for this context goes, even "changed,
    // document", which was registered with both. The other context is untouched.
    center.removeObserver(&owner);
    EXPECT_EQ(deliveredToOwner(), QStringList({"other"}));
}

TEST_F(NotificationCenterTest, handlersMayAddAndRemoveObserversDuringAPost)
{
    ObserverToken later;
    ObserverToken self;
    ScopedObserver added;
    // The handler captures self by reference, because the token is assigned only after addObserver
    // returns; by the time of the post it is set.
    self = center.addObserver(Changed, nullptr, nullptr, [&](const Notification &) {
        calls << "remover";
        center.removeObserver(self);
        center.removeObserver(later);
        // Stored outside the handler, since a local owner would end the new observation as soon as
        // the handler returned.
        added = center.observe(Changed, nullptr, [&](const Notification &) { calls << "added"; });
    });
    later = record(QStringLiteral("later"), Changed, nullptr);
    record(QStringLiteral("last"), Changed, nullptr);

    center.post(Changed);
    // The observer removed before its turn is skipped, and the one added during the post has to
    // wait for the next one.
    EXPECT_EQ(calls, QStringList({"remover", "last"}));
    calls.clear();
    center.post(Changed);
    // The remover took itself out during the first post, and the new observer comes after "last"
    // because it was added later.
    EXPECT_EQ(calls, QStringList({"last", "added"}));
}

TEST_F(NotificationCenterTest, handlerDestroyingItsOwnObserverFinishesSafely)
{
    auto owner = std::make_unique<ScopedObserver>();
    QString seen;
    *owner = center.observe(Changed, nullptr, [&](const Notification &n) {
        // Destroys the observation while its handler is still running. The next line then uses the
        // captured variables and the notification, so the centre must keep both alive until the
        // handler returns.
        owner.reset();
        seen = n.name;
    });
    center.post(Changed);
    EXPECT_EQ(seen, Changed);
    EXPECT_EQ(owner, nullptr);
}

TEST_F(NotificationCenterTest, postFromWorkerIsDeliveredLaterOnTheMainThread)
{
    std::atomic<bool> deliveredOnWorker = false;
    std::atomic<bool> onMainThread = false;
    QVariantMap info;
    ScopedObserver observer = center.observe(Changed, &document, [&](const Notification &n) {
        onMainThread = isMainThread();
        info = n.userInfo;
        calls << n.name;
    });

    std::unique_ptr<QThread> worker(QThread::create([&] {
        center.post(Changed, &document, {{QStringLiteral("page"), 3}});
        deliveredOnWorker = !calls.isEmpty();
    }));
    worker->start();
    // Blocks the main thread without turning its event loop, so a post that waited for delivery
    // would run into the timeout, and nothing can have been delivered yet when the checks below
    // run.
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_FALSE(deliveredOnWorker);
    EXPECT_TRUE(calls.isEmpty());

    // Turns the event loop until the queued delivery arrives or the macro's timeout expires.
    QTRY_COMPARE(calls.size(), 1);
    EXPECT_TRUE(onMainThread);
    // The user info must survive the change of thread, although the worker that built it has
    // finished.
    EXPECT_EQ(info.value(QStringLiteral("page")).toInt(), 3);
}

TEST(NotificationCenterDefaultTest, defaultCentreIsOneSharedInstance)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
    int calls = 0;
    // The shared centre outlives this test, so the handler must be removed before the counter it
    // captures goes away. Declaring the observer after calls ensures that, as locals are destroyed
    // in reverse order.
    ScopedObserver observer = NotificationCenter::defaultCenter().observe(
        QStringLiteral("OVDefaultUnitsChanged"), nullptr, [&](const Notification &) { ++calls; });
    NotificationCenter::defaultCenter().post(QStringLiteral("OVDefaultUnitsChanged"));
    EXPECT_EQ(calls, 1);
}
