#pragma once

#include <QList>

// The render processes (pdforvel-render) that the process parent started
// and that are still running.
QList<qint64> renderProcessesOf(qint64 parent);
// Those this process started.
QList<qint64> ownRenderProcesses();
// True once the process has exited (reaped or waiting to be).
bool processHasEnded(qint64 pid);
