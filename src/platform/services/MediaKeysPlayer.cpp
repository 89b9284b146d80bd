/*
 * Puts a media player on the D-Bus connection it is given and turns the calls it receives into
 * remote button codes. The two adaptors made in the constructor carry the D-Bus interfaces; their
 * calls end in m_click. Calling start() or stop() twice does no harm, as m_registered guards both.
 */
#include "platform/services/MediaKeysPlayer.h"

#include "platform/services/MediaPlayerControlAdaptor.h"
#include "platform/services/MediaPlayerRootAdaptor.h"
#include "platform/services/RemoteControlButton.h"

#include <QCoreApplication>

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");

} // namespace

MediaKeysPlayer::MediaKeysPlayer(const QDBusConnection &bus, std::function<void(int code)> click, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_click(std::move(click))
{
    // The adaptors are children of this object, which deletes them. They must exist before
    // start(), whose ExportAdaptors publishes them.
    new MediaPlayerRootAdaptor(this);
    new MediaPlayerControlAdaptor(this);
}

MediaKeysPlayer::~MediaKeysPlayer()
{
    stop();
}

QString MediaKeysPlayer::serviceName() const
{
    // The process id keeps the names of several running instances apart: process 4242 ends in
    // "instance4242".
    return QStringLiteral("org.mpris.MediaPlayer2.pdforvel.instance%1").arg(QCoreApplication::applicationPid());
}

bool MediaKeysPlayer::start()
{
    if (m_registered)
        return true;
    if (!m_bus.isConnected() || !m_bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    // The name comes after the object, so whoever sees the name finds the object in place. If the
    // name is refused, the object is withdrawn and start() can be tried again.
    if (!m_bus.registerService(serviceName())) {
        m_bus.unregisterObject(objectPath);
        return false;
    }
    m_registered = true;
    return true;
}

void MediaKeysPlayer::stop()
{
    if (!m_registered)
        return;
    m_bus.unregisterService(serviceName());
    m_bus.unregisterObject(objectPath);
    m_registered = false;
}

void MediaKeysPlayer::next()
{
    m_click(RemoteControlButton::right);
}

void MediaKeysPlayer::previous()
{
    m_click(RemoteControlButton::left);
}

void MediaKeysPlayer::playPause()
{
    m_click(RemoteControlButton::play);
}
