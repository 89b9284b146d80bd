#include "RenderProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QList<qint64> renderProcessesOf(qint64 parent)
{
    QList<qint64> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!isProcess || !file.open(QIODevice::ReadOnly))
            continue;
        // A render process names its parent as its one argument; an ended
        // one that is not yet reaped has no command line.
        const QList<QByteArray> arguments = file.readAll().split('\0');
        if (arguments.size() >= 2 && arguments[0].endsWith("/pdforvel-render") &&
            arguments[1] == QByteArray::number(parent))
            result.append(pid);
    }
    return result;
}

QList<qint64> ownRenderProcesses()
{
    return renderProcessesOf(QCoreApplication::applicationPid());
}

bool processHasEnded(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) state …": a zombie has ended and waits to be reaped. The
    // command line empties earlier, while the process still holds its files.
    const QByteArray stat = file.readAll();
    const qsizetype nameEnd = stat.lastIndexOf(')');
    return nameEnd >= 0 && stat.size() > nameEnd + 2 && stat[nameEnd + 2] == 'Z';
}
