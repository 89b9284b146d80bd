#pragma once

#include <QList>

// The render processes (pdforvel-render) that the process parent started
// and that are still running.
QList<qint64> renderProcessesOf(qint64 parent);
// Those this process started.
QList<qint64> ownRenderProcesses();
// Those this process forked as it would at launch: a copy of itself named
// pdforvel-render, not the program started on its own.
QList<qint64> ownLaunchRenderProcesses();
// True once the process has exited (reaped or waiting to be).
bool processHasEnded(qint64 pid);
