#include "FirstPaintReport.h"

#include "PDFViewFirstPaint.h"

#include <QFile>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// The process's age from its start time in /proc (clock ticks since boot);
// negative when /proc cannot say.
double processAge()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeField = 19; // field 22 of the whole line
    if (fields.size() <= startTimeField)
        return -1;
    const double started = fields[startTimeField].toDouble() / double(sysconf(_SC_CLK_TCK));
    return seconds(CLOCK_BOOTTIME) - started;
}

} // namespace

bool FirstPaintReport::isWanted()
{
    return qEnvironmentVariableIsSet("PDFORVEL_REPORT_FIRST_PAINT");
}

void FirstPaintReport::watch(PDFView *view)
{
    QObject::connect(new PDFViewFirstPaint(view), &PDFViewFirstPaint::painted, [] {
        // Processor time counts what a busy machine's waiting leaves out.
        std::fprintf(stderr,
                     "first page painted %.3f s after the process started, at %.6f, after %.3f s of processor "
                     "time on the main thread\n",
                     processAge(), seconds(CLOCK_REALTIME), seconds(CLOCK_THREAD_CPUTIME_ID));
        std::fflush(stderr);
    });
}
