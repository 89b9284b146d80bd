/*
 * Passes one receiver between instances with broadcast signals on the bus. requestRemoteControl
 * subscribes to the finished signal and then asks for the device; finishedElsewhere ends the wait
 * when a matching answer comes. A non-empty m_awaitedDevice is the waiting state.
 */
#include "platform/services/RemoteControlSharing.h"

#include <QDBusMessage>

RemoteControlSharing::RemoteControlSharing(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void RemoteControlSharing::requestRemoteControl(const QString &device)
{
    // Already waiting means already subscribed, so a further request only changes the awaited
    // device and asks again.
    if (m_awaitedDevice.isEmpty())
        m_bus.connect(QString(), path, interface, QStringLiteral("FinishedUsingRemoteControl"), this,
                      SLOT(finishedElsewhere(QString)));
    m_awaitedDevice = device;
    send(QStringLiteral("RequestForRemoteControl"), device);
}

void RemoteControlSharing::finishedUsingRemoteControl(const QString &device)
{
    send(QStringLiteral("FinishedUsingRemoteControl"), device);
}

bool RemoteControlSharing::isWaiting() const
{
    return !m_awaitedDevice.isEmpty();
}

void RemoteControlSharing::finishedElsewhere(const QString &device)
{
    // The bus also delivers our own signals to us, and other devices do not concern this wait.
    if (message().service() == m_bus.baseService() || device != m_awaitedDevice)
        return;
    m_bus.disconnect(QString(), path, interface, QStringLiteral("FinishedUsingRemoteControl"), this,
                     SLOT(finishedElsewhere(QString)));
    // Cleared before the signal, so that a slot which has to ask again subscribes afresh.
    m_awaitedDevice.clear();
    emit remoteControlAvailable();
}

void RemoteControlSharing::send(const QString &name, const QString &device)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal << device;
    m_bus.send(signal);
}

#include "moc_RemoteControlSharing.cpp"
