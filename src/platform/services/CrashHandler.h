#pragma once

#include <QByteArray>
#include <QString>

// Writes a report when the process dies of a fatal signal (a crash, an abort,
// an uncaught exception, std::terminate, a fatal Qt message) and then lets
// the signal end the process as it would have: the exit status and any core
// dump stay the system's.
//
// The report is "pdforvel_<UTC time>.crash" in the folder given: the
// signal, the version and the frames of the crashing thread. Everything the
// handler needs is prepared at installation, so that writing the report
// only calls functions safe inside a signal handler.
namespace CrashHandler {

// Where reports go: $XDG_STATE_HOME/PDFOrvel/CrashReports, with the state
// folder ~/.local/state when the variable is not set.
QString reportFolder();

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT, for
// std::terminate and for Qt's messages, whose fatal one the abort's report
// quotes. The folder is made now, not at the crash.
void install(const QString &folder, const QByteArray &version);

// From now on a call to exit() leaves a report too. The application's own
// ways out end the process without it, so exit() means that something other
// than Quit ended it. Called once the command line is read, which exits for
// --help.
void reportExits();

} // namespace CrashHandler
