#include "platform/services/MediaKeysPlayer.h"
#include "platform/services/RemoteControlButton.h"
#include "platform/services/RemoteControlSharing.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A session bus of the test's own, so that nothing depends on the desktop's.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted(5000));
        ASSERT_TRUE(m_daemon.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

    void TearDown() override
    {
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    QDBusConnection connect(const QString &name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

TEST_F(PrivateBus, AnInstanceWaitingForTheReceiverTakesItWhenAnotherLetsItGo)
{
    const QDBusConnection waitingBus = connect(QStringLiteral("waiting"));
    RemoteControlSharing waiting(waitingBus);
    RemoteControlSharing holding(connect(QStringLiteral("holding")));
    QSignalSpy available(&waiting, &RemoteControlSharing::remoteControlAvailable);
    QSignalSpy availableToHolder(&holding, &RemoteControlSharing::remoteControlAvailable);

    waiting.requestRemoteControl(QStringLiteral("/dev/input/event7"));
    EXPECT_TRUE(waiting.isWaiting());
    // The bus takes one connection's messages in order: once this answer is
    // back, the subscription sent before it is in place, and what the other
    // connection sends from now on reaches it.
    ASSERT_TRUE(waitingBus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    // Its own message and another device's do not count.
    waiting.finishedUsingRemoteControl(QStringLiteral("/dev/input/event7"));
    holding.finishedUsingRemoteControl(QStringLiteral("/dev/input/event9"));
    holding.finishedUsingRemoteControl(QStringLiteral("/dev/input/event7"));
    ASSERT_TRUE(available.wait(10000));
    EXPECT_EQ(available.count(), 1);
    EXPECT_FALSE(waiting.isWaiting());
    EXPECT_EQ(availableToHolder.count(), 0);
}

TEST_F(PrivateBus, TheDesktopsMediaKeysArriveAsButtonsWhileThePlayerIsRegistered)
{
    QList<int> clicks;
    MediaKeysPlayer player(connect(QStringLiteral("player")), [&](int code) { clicks << code; });
    ASSERT_TRUE(player.start());
    QDBusConnection desktop = connect(QStringLiteral("desktop"));
    // Messages rather than an interface object, which would ask this very
    // thread to describe the player and wait for its own answer.
    for (const char *method : {"Next", "Previous", "PlayPause"}) {
        const QDBusMessage call = QDBusMessage::createMethodCall(player.serviceName(), QStringLiteral("/org/mpris/MediaPlayer2"),
                                                                 QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                                                 QString::fromLatin1(method));
        EXPECT_EQ(desktop.call(call, QDBus::BlockWithGui, 3000).type(), QDBusMessage::ReplyMessage) << method;
    }
    EXPECT_EQ(clicks, (QList<int>{RemoteControlButton::right, RemoteControlButton::left, RemoteControlButton::play}));

    player.stop();
    EXPECT_FALSE(desktop.interface()->isServiceRegistered(player.serviceName()).value());
}

} // namespace
