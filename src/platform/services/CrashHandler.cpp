/*
 * Writes a report file with version, time, reason and stack trace when the process ends
 * abnormally. install prepares the folder, texts and stack in static storage beforehand, because a
 * signal handler cannot rely on the heap. Uncaught exceptions and fatal Qt messages first store
 * their reason in g_abortReason; the abort that follows raises SIGABRT, and handleFatalSignal puts
 * that reason in the report. reportExits separately arranges a report for exit, which no signal
 * announces.
 */
#include "platform/services/CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <typeinfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace CrashHandler {

namespace {

constexpr std::array fatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Filled at installation; read only by the handler.
char g_folder[4096];
char g_version[128];
// Why the process aborted, noted by whoever aborts it (std::terminate, a
// fatal Qt message) for the SIGABRT report.
char g_abortReason[512];
QtMessageHandler g_previousMessageHandler = nullptr;
// Static, since it must be there when the normal stack is used up. The whole handler runs on it,
// so the local buffers in writeReport and openReportFile must fit.
char g_alternateStack[64 * 1024];

// A fixed-size text being built without allocation.
struct Text {
    char data[1024];
    std::size_t length = 0;

    // Text beyond 1023 characters is dropped, and the result stays terminated. data holds nothing
    // readable before the first append.
    void append(const char *text)
    {
        while (*text && length < sizeof data - 1)
            data[length++] = *text++;
        data[length] = '\0';
    }

    // width pads the digits with zeros and does not count the sign: 7 with width 2 gives "07", -5
    // gives "-05".
    void appendNumber(long long value, int width = 0)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        // Negating as unsigned also works for the smallest long long, whose positive counterpart
        // does not fit the signed type.
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            // The digits come out last first, 42 as '2' then '4', so the loop at the end reads
            // them backwards.
            digits[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest && count < int(sizeof digits));
        while (count < width && count < int(sizeof digits))
            digits[count++] = '0';
        if (negative)
            append("-");
        while (count > 0) {
            const char digit[2] = {digits[--count], '\0'};
            append(digit);
        }
    }
};

void writeAll(int fd, const char *data, std::size_t length)
{
    // write may take only part of the data; the rest is offered again until it is all out or a
    // call fails.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= std::size_t(written);
    }
}

// The civil date of a day count since 1970 (Howard Hinnant's algorithm):
// gmtime is not safe in a signal handler.
void appendUtcTime(Text &text, std::time_t seconds, const char *dateTimeSeparator, const char *timeSeparator)
{
    // Rounds down for times before 1970 as well: -1 second gives day -1 and second 86399 of that
    // day.
    const long long days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const long long secondsOfDay = seconds - days * 86400;
    // Counts days from 1 March of year 0 instead of 1970, in eras of 400 years or 146097 days.
    // With years starting in March, the leap day is the last day of its year and does not shift
    // the months before it.
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Day 11016 gives z 730484, era 4, dayOfEra 146096, yearOfEra 399 and dayOfYear 365. Here
    // shiftedMonth is then 11, day 29 and month 2; January and February belong to the next civil
    // year, so the year is 399 + 1600 + 1: 2000-02-29.
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    text.appendNumber(year, 4);
    text.append("-");
    text.appendNumber(month, 2);
    text.append("-");
    text.appendNumber(day, 2);
    text.append(dateTimeSeparator);
    text.appendNumber(secondsOfDay / 3600, 2);
    text.append(timeSeparator);
    text.appendNumber(secondsOfDay / 60 % 60, 2);
    text.append(timeSeparator);
    text.appendNumber(secondsOfDay % 60, 2);
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// Builds a name such as pdforvel_2000-02-29_134501.crash in the installed folder. O_EXCL refuses a
// name that exists, so a second report within the same second fails to open and leaves the first
// intact. Only the owner can read the file.
int openReportFile(std::time_t now)
{
    Text path;
    path.append(g_folder);
    path.append("/pdforvel_");
    appendUtcTime(path, now, "_", "");
    path.append(".crash");
    return ::open(path.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// signal is 0 for an end that no signal brought.
void writeReport(int signal, const char *reason)
{
    const std::time_t now = std::time(nullptr);
    const int fd = openReportFile(now);
    if (fd < 0)
        return;
    Text header;
    header.append("Application: PDFOrvel Pro ");
    header.append(g_version);
    header.append("\nDate: ");
    appendUtcTime(header, now, " ", ":");
    header.append(" UTC\n");
    // Gives a line such as "Signal: 11 (SIGSEGV)".
    if (signal != 0) {
        header.append("Signal: ");
        header.appendNumber(signal);
        header.append(" (");
        header.append(signalName(signal));
        header.append(")\n");
    }
    // reason may be empty but not null.
    if (reason[0]) {
        header.append(reason);
        header.append("\n");
    }
    header.append("\nThread that crashed:\n");
    writeAll(fd, header.data, header.length);
    void *frames[128];
    // The symbols are written straight to the descriptor, as backtrace_symbols would allocate its
    // result with malloc.
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void handleFatalSignal(int signal)
{
    const char *reason = "";
    // Only an abort has a stored reason; when none was noted, abort was called directly.
    if (signal == SIGABRT)
        reason = g_abortReason[0] ? g_abortReason : "Aborted: abort() was called";
    writeReport(signal, reason);
    // The handler was reset on entry: raising again ends the process by the
    // signal's own action. A fault returns to the faulting instruction,
    // which faults again without a handler.
    ::raise(signal);
}

void noteAbortReason(const Text &reason)
{
    // At most 511 bytes are copied, including the terminator when it fits. The last byte of the
    // static buffer is never written and stays zero, so a reason of 600 characters is cut but
    // still ends properly.
    std::memcpy(g_abortReason, reason.data, std::min(sizeof g_abortReason - 1, reason.length + 1));
}

void noteTerminateReason()
{
    Text reason;
    // The type name is the one the compiler uses, such as St13runtime_error, since it is not
    // demangled.
    if (const std::type_info *type = abi::__cxa_current_exception_type()) {
        reason.append("Terminated by an uncaught exception of type ");
        reason.append(type->name());
        // Throwing again is the way to reach the current exception object and its what() text.
        // Exceptions of other types are caught as well and leave just the type name.
        try {
            throw;
        } catch (const std::exception &exception) {
            reason.append(": ");
            reason.append(exception.what());
        } catch (...) {
        }
    } else {
        reason.append("Terminated: std::terminate was called with no exception");
    }
    noteAbortReason(reason);
    // Raises SIGABRT, whose handler writes the reason noted above. A terminate handler must not
    // return.
    std::abort();
}

// Qt aborts right after telling a fatal message.
void noteFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only a fatal message is noted, before it is passed on; messages of the other types go
    // straight to the previous handler.
    if (type == QtFatalMsg) {
        Text reason;
        reason.append("Fatal error: ");
        reason.append(message.toUtf8().constData());
        noteAbortReason(reason);
    }
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

void reportExit()
{
    writeReport(0, "Ended by a call to exit() while the application was running");
}

// Cuts the value to size - 1 bytes to leave room for the terminator: at most 127 for g_version.
void copyInto(char *target, std::size_t size, const QByteArray &value)
{
    const std::size_t length = std::min(size - 1, std::size_t(value.size()));
    std::memcpy(target, value.constData(), length);
    target[length] = '\0';
}

} // namespace

QString reportFolder()
{
    // The XDG rules want an absolute path here, so a relative one is treated like an unset
    // variable and the default under the home folder is used.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/PDFOrvel/CrashReports");
}

// Does ahead of time what the handler could not do in a crash: creating the folder, encoding its
// name and copying the version. The signal handlers are set only after these are ready.
void install(const QString &folder, const QByteArray &version)
{
    QDir().mkpath(folder);
    copyInto(g_folder, sizeof g_folder, QFile::encodeName(folder));
    copyInto(g_version, sizeof g_version, version);
    // The first call loads the unwinder, which allocates: not at the crash.
    void *frame[1];
    ::backtrace(frame, 1);

    // A stack overflow leaves no stack to run the handler on.
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_handler = handleFatalSignal;
    // SA_RESETHAND restores the default action on entry, so the raise in the handler ends the
    // process instead of calling it again. SA_NODEFER leaves the signal unblocked, so that raise
    // takes effect at once. SA_ONSTACK selects the alternate stack set above.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_terminate(noteTerminateReason);
    g_previousMessageHandler = qInstallMessageHandler(noteFatalMessage);
}

// Functions given to atexit also run when main returns, so after this call a normal return writes
// a report too; _exit skips them.
void reportExits()
{
    std::atexit(reportExit);
}

} // namespace CrashHandler
