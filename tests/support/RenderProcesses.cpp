#include "RenderProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QList<qint64> processIds()
{
    QList<qint64> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (isProcess)
            result.append(pid);
    }
    return result;
}

// A file of /proc/pid; empty once the process has gone.
QByteArray processFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "pid (name) state parent …": the name, and the fields after it.
QByteArray nameInStat(const QByteArray &stat)
{
    const qsizetype nameStart = stat.indexOf('(') + 1;
    return stat.mid(nameStart, stat.lastIndexOf(')') - nameStart);
}

QList<QByteArray> fieldsAfterName(const QByteArray &stat)
{
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

} // namespace

QList<qint64> renderProcessesOf(qint64 parent)
{
    QList<qint64> result;
    for (const qint64 pid : processIds()) {
        // A render process names its parent as its one argument; an ended
        // one that is not yet reaped has no command line.
        const QList<QByteArray> arguments = processFile(pid, "cmdline").split('\0');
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

QList<qint64> ownLaunchRenderProcesses()
{
    QList<qint64> result;
    for (const qint64 pid : processIds()) {
        const QByteArray stat = processFile(pid, "stat");
        const QList<QByteArray> fields = fieldsAfterName(stat);
        if (nameInStat(stat) == "pdforvel-render" && fields.size() > 1 &&
            fields[1].toLongLong() == QCoreApplication::applicationPid())
            result.append(pid);
    }
    return result;
}

bool processHasEnded(qint64 pid)
{
    // A zombie has ended and waits to be reaped. The command line empties
    // earlier, while the process still holds its files.
    const QByteArray stat = processFile(pid, "stat");
    return stat.isEmpty() || fieldsAfterName(stat).value(0) == "Z";
}
