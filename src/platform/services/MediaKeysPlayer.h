#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

// The desktop sends its media keys (play, next, previous) to the media
// player it knows on the session bus. While the remote control is listened
// to, the application is one: the keys arrive as the remote's buttons.
class MediaKeysPlayer : public QObject {
    Q_OBJECT

public:
    MediaKeysPlayer(const QDBusConnection &bus, std::function<void(int code)> click, QObject *parent = nullptr);
    ~MediaKeysPlayer() override;

    // Registers the player; false when the bus refuses it.
    bool start();
    void stop();
    QString serviceName() const;

    // The player's methods, called by the desktop.
    void next();
    void previous();
    void playPause();

private:
    QDBusConnection m_bus;
    std::function<void(int)> m_click;
    bool m_registered = false;
};
