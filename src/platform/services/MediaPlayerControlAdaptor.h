/*
 * Declares the D-Bus player interface as an adaptor on MediaKeysPlayer. The properties are
 * constant answers given by three small getters, while the slots pass the calls on to the player.
 */
#pragma once

#include <QDBusAbstractAdaptor>

class MediaKeysPlayer;

// The media player's controls, turned into the remote's buttons.
class MediaPlayerControlAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanSeek READ no)

public:
    MediaPlayerControlAdaptor(MediaKeysPlayer *player);

    QString playbackStatus() const { return QStringLiteral("Stopped"); }
    bool yes() const { return true; }
    bool no() const { return false; }

public slots:
    // The slot names are the method names seen on the bus, so their spelling and capitals must
    // stay.
    void Next();
    void Previous();
    void PlayPause();
    void Play();
    void Pause();
    void Stop();

private:
    // Not owned: the player is this adaptor's parent and deletes it.
    MediaKeysPlayer *m_player;
};
