#include "platform/services/SystemSound.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace SystemSound {

void playVolumeChanged()
{
    const QString sound = QStringLiteral("/usr/share/sounds/freedesktop/stereo/audio-volume-change.oga");
    const QString player = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (player.isEmpty() || !QFile::exists(sound))
        return;
    QProcess::startDetached(player, {sound});
}

} // namespace SystemSound
