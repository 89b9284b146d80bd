// Starts as the application starts, with or without the crash handler and the
// check for a report the user has not seen, and ends there: the difference
// between the two, as whole processes, is what they add to every launch.
//
// usage: pdforvel-crash-check [--with-crash-check]

#include "platform/services/CrashHandler.h"
#include "platform/services/CrashLogCheck.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstring>

int main(int argc, char **argv)
{
    const bool withCheck = argc > 1 && std::strcmp(argv[1], "--with-crash-check") == 0;
    if (withCheck)
        CrashHandler::install(CrashHandler::reportFolder(), QByteArrayLiteral("bench"));
    QCoreApplication app(argc, argv);
    if (!withCheck)
        return 0;
    // Every report in the folder is older than now: the folder is searched,
    // and nothing is offered, as on a launch after the user has seen them.
    const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    return CrashLogCheck::pendingLog(CrashHandler::reportFolder(), now) ? 1 : 0;
}
