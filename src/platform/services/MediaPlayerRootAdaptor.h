/*
 * Answers the general MPRIS interface with fixed values: a name, no abilities and empty lists. It
 * attaches to the player as a child and needs nothing else from it.
 */
#pragma once

#include <QDBusAbstractAdaptor>

// The media player's own interface: what a desktop reads to name it.
class MediaPlayerRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    explicit MediaPlayerRootAdaptor(QObject *player)
        : QDBusAbstractAdaptor(player)
    {
    }

    QString identity() const { return QStringLiteral("PDFOrvel Pro"); }
    bool no() const { return false; }
    QStringList none() const { return {}; }

public slots:
    // The interface defines both methods, so they exist, but they do nothing, in line with
    // CanRaise and CanQuit being false.
    void Raise() {}
    void Quit() {}
};
