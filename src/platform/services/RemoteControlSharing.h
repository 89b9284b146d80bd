#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

// Our instances share one receiver through two signals on the session bus:
// an instance that finds it grabbed asks for it and waits; the instance that
// lets it go says so, and the one waiting takes it.
class RemoteControlSharing : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    static inline const QString path = QStringLiteral("/org/pdforvel/RemoteControl");
    static inline const QString interface = QStringLiteral("org.pdforvel.RemoteControl");

    explicit RemoteControlSharing(const QDBusConnection &bus, QObject *parent = nullptr);

    // Asks for the device; remoteControlAvailable follows once another
    // instance has finished with it.
    void requestRemoteControl(const QString &device);
    // Tells the others the device is free.
    void finishedUsingRemoteControl(const QString &device);
    bool isWaiting() const;

signals:
    void remoteControlAvailable();

private slots:
    void finishedElsewhere(const QString &device);

private:
    void send(const QString &name, const QString &device);

    QDBusConnection m_bus;
    QString m_awaitedDevice;
};
