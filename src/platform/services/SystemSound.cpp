/*
 * Plays sound files of the freedesktop theme by starting paplay as a detached process, so the
 * caller neither waits for the sound nor learns whether it was heard.
 */
#include "platform/services/SystemSound.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace SystemSound {

namespace {

void play(const QString &name)
{
    const QString sound = QStringLiteral("/usr/share/sounds/freedesktop/stereo/%1.oga").arg(name);
    const QString player = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (player.isEmpty() || !QFile::exists(sound))
        return;
    QProcess::startDetached(player, {sound});
}

} // namespace

void playVolumeChanged()
{
    play(QStringLiteral("audio-volume-change"));
}

void playPicked()
{
    play(QStringLiteral("message"));
}

} // namespace SystemSound
