/*
 * Puts a shell script named soffice in front on the PATH and follows it through a file of process
 * ids. The script records itself and its sleeping child there; the queries read that file afresh
 * on each call, and the destructor kills what it lists before restoring the environment.
 */
#include "StalledOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>

namespace {

// A file that does not exist yet gives an empty list, which callers take as nothing started.
QList<pid_t> pidsIn(const QString &file)
{
    QFile pids(file);
    QList<pid_t> found;
    if (!pids.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : pids.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            found.append(pid_t(line.trimmed().toLongLong()));
    }
    return found;
}

// Running, neither gone nor a zombie waiting to be reaped.
bool runs(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = status.readAll();
    // The name in brackets may itself hold brackets or spaces, so the search runs from the end; in
    // "12 (a) b) S 1" the state is two characters after the last one.
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat.at(end + 2) != 'Z' && stat.at(end + 2) != 'X';
}

} // namespace

StalledOffice::StalledOffice() : m_path(qgetenv("PATH")), m_temporaryFolder(qgetenv("TMPDIR"))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    const QString soffice = m_dir.filePath(QStringLiteral("bin/soffice"));
    QFile script(soffice);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\n"
                 "sleep 600 &\n"
                 "echo $$ >>\""
                 + QFile::encodeName(m_dir.filePath(QStringLiteral("pids")))
                 + "\"\n"
                   "echo $! >>\""
                 + QFile::encodeName(m_dir.filePath(QStringLiteral("pids")))
                 + "\"\n"
                   "wait\n");
    script.close();
    QFile::setPermissions(soffice, QFile::permissions(soffice) | QFileDevice::ExeOwner);
    // The system folders stay on the PATH because the script needs sleep.
    qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))) + ":/usr/bin:/bin");
    qputenv("TMPDIR", QFile::encodeName(m_dir.filePath(QStringLiteral("tmp"))));
}

StalledOffice::~StalledOffice()
{
    for (const pid_t pid : pidsIn(m_dir.filePath(QStringLiteral("pids"))))
        ::kill(pid, SIGKILL);
    qputenv("PATH", m_path);
    // A null value means the variable was unset before, which differs from set but empty.
    if (m_temporaryFolder.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_temporaryFolder);
}

bool StalledOffice::started() const
{
    // The shell writes its own id, then its child's, so one launch counts as started once both
    // lines are there.
    return pidsIn(m_dir.filePath(QStringLiteral("pids"))).size() == 2;
}

bool StalledOffice::anyRunning() const
{
    const QList<pid_t> pids = pidsIn(m_dir.filePath(QStringLiteral("pids")));
    return std::any_of(pids.begin(), pids.end(), runs);
}

QStringList StalledOffice::temporaryFiles() const
{
    return QDir(m_dir.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}
