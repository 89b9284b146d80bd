#include "FakeShapeDocument.h"

#include "model/pages/OVObjectNotifications.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShapeChangeBatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Shapes = QList<std::shared_ptr<OVShape>>;

// Every notification of name posted while it lives, from any object.
class Heard
{
public:
    explicit Heard(const QString &name, std::function<void(const Notification &)> also = {})
        : m_observer(NotificationCenter::defaultCenter().observe(name, nullptr, [this, also](const Notification &n) {
              posted.push_back(n);
              if (also)
                  also(n);
          }))
    {
    }

    std::vector<Notification> posted;

private:
    ScopedObserver m_observer;
};

Shapes objectsOf(const Notification &n)
{
    return n.userInfo.value(QStringLiteral("objects")).value<Shapes>();
}

// The area a shape moved by dx alone asks to have redrawn.
QRectF areaOfMove(const QRectF &bounds, double dx)
{
    FakeShapeDocument page;
    const auto shape = std::make_shared<OVRectangle>(&page, bounds);
    Heard heard(OVObjectNeedsRedisplayingNotification);
    shape->undoableSetBounds(bounds.translated(dx, 0));
    return heard.posted.at(0).userInfo.value(QStringLiteral("rect")).toRectF();
}

} // namespace

TEST(ShapeChangeBatch, RedrawsOncePerPageWhatEveryShapeAskedForAfterTheyAllChanged)
{
    FakeShapeDocument first, second;
    const auto a = std::make_shared<OVRectangle>(&first, QRectF(10, 10, 20, 20));
    const auto b = std::make_shared<OVRectangle>(&second, QRectF(300, 300, 40, 10));
    const auto c = std::make_shared<OVRectangle>(&first, QRectF(200, 500, 30, 30));
    Heard redisplays(OVObjectNeedsRedisplayingNotification);
    Heard changes(OVObjectAttributesChangedNotification);
    {
        OVShapeChangeBatch batch;
        a->undoableSetBounds(QRectF(15, 10, 20, 20));
        b->undoableSetBounds(QRectF(305, 300, 40, 10));
        c->undoableSetBounds(QRectF(205, 500, 30, 30));
        EXPECT_TRUE(redisplays.posted.empty());
        EXPECT_EQ(first.redisplays + second.redisplays, 0);
        EXPECT_EQ(changes.posted.size(), 3u) << "inspectors still hear of each shape at once";
    }
    ASSERT_EQ(redisplays.posted.size(), 2u);
    const Notification onFirst = redisplays.posted[0];
    EXPECT_EQ(onFirst.object, a.get());
    EXPECT_EQ(onFirst.userInfo.value(QStringLiteral("object")).value<std::shared_ptr<OVShape>>(), a);
    EXPECT_EQ(objectsOf(onFirst), Shapes({a, c}));
    EXPECT_EQ(objectsOf(redisplays.posted[1]), Shapes({b}));
    EXPECT_EQ(onFirst.userInfo.value(QStringLiteral("rect")).toRectF(),
              areaOfMove(QRectF(10, 10, 20, 20), 5) | areaOfMove(QRectF(200, 500, 30, 30), 5));
    EXPECT_EQ(first.redisplays, 1);
    EXPECT_EQ(second.redisplays, 1);
}

TEST(ShapeChangeBatch, AnInnerBatchAddsToTheOuterOneAndChangesAfterTheLastArePostedAtOnce)
{
    FakeShapeDocument page;
    const auto a = std::make_shared<OVRectangle>(&page, QRectF(10, 10, 20, 20));
    const auto b = std::make_shared<OVRectangle>(&page, QRectF(100, 10, 20, 20));
    Heard redisplays(OVObjectNeedsRedisplayingNotification);
    {
        OVShapeChangeBatch outer;
        {
            OVShapeChangeBatch inner;
            a->undoableSetBounds(QRectF(20, 10, 20, 20));
        }
        EXPECT_TRUE(redisplays.posted.empty());
        b->undoableSetBounds(QRectF(110, 10, 20, 20));
    }
    ASSERT_EQ(redisplays.posted.size(), 1u);
    EXPECT_EQ(objectsOf(redisplays.posted[0]), Shapes({a, b}));
    EXPECT_EQ(page.redisplays, 1);

    a->undoableSetBounds(QRectF(30, 10, 20, 20));
    EXPECT_EQ(redisplays.posted.size(), 2u);
    EXPECT_EQ(page.redisplays, 2);
}

TEST(ShapeChangeBatch, AShapeAnObserverChangesWhileTheBatchIsPostedIsRedrawnToo)
{
    FakeShapeDocument page;
    const auto a = std::make_shared<OVRectangle>(&page, QRectF(10, 10, 20, 20));
    const auto follower = std::make_shared<OVRectangle>(&page, QRectF(100, 100, 20, 20));
    bool followed = false;
    Heard redisplays(OVObjectNeedsRedisplayingNotification, [&](const Notification &) {
        if (!std::exchange(followed, true))
            follower->undoableSetBounds(QRectF(120, 100, 20, 20));
    });
    {
        OVShapeChangeBatch batch;
        a->undoableSetBounds(QRectF(20, 10, 20, 20));
    }
    ASSERT_EQ(redisplays.posted.size(), 2u);
    EXPECT_EQ(redisplays.posted[1].userInfo.value(QStringLiteral("object")).value<std::shared_ptr<OVShape>>(),
              follower);
    EXPECT_EQ(page.redisplays, 2);
}
