/*
 * Draws PDF pages in a child process, so that a crash or hang on a page does not take the
 * application down. The child gets the document as an inherited file descriptor and talks over a
 * socket pair: first the password, then render, cancel and grown-document messages. render() sends
 * a request and reads a reply header, followed by the pixels if the page was drawn. A timeout, a
 * lost connection or an image that does not fit its header ends the child through kill(), since
 * the stream could no longer be matched to requests. isAlive() tells whether the object can still
 * be used.
 */
#include "PDFRenderProcess.h"

#include "platform/core/LargeImage.h"
#include "private/PDFRenderProtocol.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>

extern char **environ;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Shared by all instances and read anew for each request.
std::atomic<long long> timeLimitMilliseconds{20000};
// After poppler gives up: time to answer and hand the image over.
constexpr auto replyGrace = 2s;
// After a cancel: time for poppler's abort check to come round.
constexpr auto cancelGrace = 500ms;
// How often a wait looks at its cancel flag.
constexpr auto cancelPoll = 50ms;

} // namespace

PDFRenderProcess::PDFRenderProcess(int documentFile, const QByteArray &password)
{
    if (start(documentFile) && !sendPassword(password))
        kill();
}

// Takes over a process that is already running: it is killed and reaped with this object, and the
// socket closed.
PDFRenderProcess::PDFRenderProcess(pid_t pid, int socket, const QByteArray &password) : m_pid(pid), m_socket(socket)
{
    if (!sendPassword(password))
        kill();
}

PDFRenderProcess::~PDFRenderProcess()
{
    kill();
}

bool PDFRenderProcess::isAlive()
{
    if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        // Cleared before kill() so that it only closes the socket: a reaped id may already belong
        // to another process.
        m_pid = -1; // ended by itself, reaped
        kill();
    }
    // An idle process says nothing, so its end of the socket reads as
    // closed only once it has ended (also when someone else reaped it).
    char byte = 0;
    // Peeking leaves any byte in place for receive(). Without a process the 1 skips the check
    // below.
    const ssize_t peeked = m_pid > 0 ? ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) : 1;
    if (peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        kill();
    return m_pid > 0;
}

std::chrono::milliseconds PDFRenderProcess::timeLimit()
{
    return std::chrono::milliseconds(timeLimitMilliseconds.load());
}

void PDFRenderProcess::setTimeLimit(std::chrono::milliseconds limit)
{
    timeLimitMilliseconds = limit.count();
}

QString PDFRenderProcess::executablePath()
{
    static const QString path = [] {
        // Installed beside the application, or where the build made it.
        const QString beside =
            QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + "/pdforvel-render";
        return QFileInfo::exists(beside) ? beside : QStringLiteral(PDFORVEL_RENDER_EXECUTABLE);
    }();
    return path;
}

// Returns -1 on failure; otherwise the caller owns the descriptor.
int PDFRenderProcess::makeDocumentFile(const QByteArray &bytes)
{
    const int file = ::memfd_create("pdforvel-render-copy", MFD_CLOEXEC);
    if (file >= 0 && !writeDocumentFile(file, bytes, 0)) {
        ::close(file);
        return -1;
    }
    return file;
}

// The offset counts in both bytes and the file, so what lies before it must already be there: from
// 1000 of 1500 bytes writes the last 500 at 1000. pwrite leaves alone the file position, which a
// child shares through its inherited descriptor.
bool PDFRenderProcess::writeDocumentFile(int file, const QByteArray &bytes, qsizetype from)
{
    const char *data = bytes.constData() + from;
    qsizetype left = bytes.size() - from;
    off_t offset = off_t(from);
    while (left > 0) {
        const ssize_t written = ::pwrite(file, data, size_t(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop might never end.
        if (written <= 0)
            return false;
        data += written;
        offset += written;
        left -= written;
    }
    return true;
}

bool PDFRenderProcess::start(int documentFile)
{
    if (documentFile < 0)
        return false;
    int ends[2];
    // Both ends close on exec; the child keeps just the copy that dup2 makes as its standard
    // input.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    // dup2 onto itself would keep the file's close-on-exec flag: go through
    // another descriptor then.
    int inherited = documentFile;
    if (documentFile == PDFRenderProtocol::documentFile) {
        // Takes the lowest free number above the target, so it cannot be the same descriptor
        // again.
        inherited = ::fcntl(documentFile, F_DUPFD_CLOEXEC, PDFRenderProtocol::documentFile + 1);
        if (inherited < 0) {
            posix_spawn_file_actions_destroy(&actions);
            ::close(ends[0]);
            ::close(ends[1]);
            return false;
        }
    }
    posix_spawn_file_actions_adddup2(&actions, inherited, PDFRenderProtocol::documentFile);
    // Poppler reports damage on its standard error too; the kit reports
    // what matters to the user itself.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QByteArray program = QFile::encodeName(executablePath());
    // The parent's id tells whose renderer a process is in a process list.
    QByteArray parent = QByteArray::number(::getpid());
    char *arguments[] = {program.data(), parent.data(), nullptr};
    const int spawned = posix_spawn(&m_pid, program.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (inherited != documentFile)
        ::close(inherited);
    ::close(ends[1]);
    // The parent's copy of the other end is closed by now; left open, it would keep the child's
    // end from reading as closed.
    m_socket = ends[0];
    if (spawned != 0) {
        // A failed spawn leaves the id unspecified, and kill() must not signal whatever it holds.
        m_pid = -1;
        kill();
        return false;
    }
    return true;
}

// The length goes first, in the machine's own byte order, as both ends run on the same machine.
bool PDFRenderProcess::sendPassword(const QByteArray &password)
{
    const uint32_t size = uint32_t(password.size());
    return PDFRenderProtocol::sendAll(m_socket, &size, sizeof size) &&
           PDFRenderProtocol::sendAll(m_socket, password.constData(), size);
}

// A failed send is only reported; the process is not ended here.
bool PDFRenderProcess::drawGrownDocument(qint64 size)
{
    const uint64_t grownSize = uint64_t(size);
    return m_socket >= 0 && PDFRenderProtocol::sendAll(m_socket, &PDFRenderProtocol::grownMessage, 1)
           && PDFRenderProtocol::sendAll(m_socket, &grownSize, sizeof grownSize);
}

QImage PDFRenderProcess::render(const Request &request, const std::atomic_bool *cancelled)
{
    m_endedWhileDrawing = false;
    if (!isAlive())
        return {};
    PDFRenderProtocol::Request wire;
    wire.serial = ++m_serial;
    wire.page = request.page;
    wire.dotsPerInch = request.dotsPerInch;
    // A null region leaves the wire request's own defaults in place.
    if (!request.region.isNull()) {
        wire.x = request.region.x();
        wire.y = request.region.y();
        wire.width = request.region.width();
        wire.height = request.region.height();
    }
    wire.rotation = request.rotation;
    wire.timeLimitMilliseconds = int32_t(timeLimitMilliseconds.load());
    if (!PDFRenderProtocol::sendAll(m_socket, &PDFRenderProtocol::renderMessage, 1) ||
        !PDFRenderProtocol::sendAll(m_socket, &wire, sizeof wire)) {
        kill();
        return {};
    }
    // One deadline covers header and pixels: with the initial limit of 20 s it lies 22 s ahead.
    const auto deadline = Clock::now() + timeLimit() + replyGrace;
    PDFRenderProtocol::Reply reply;
    if (!receive(&reply, sizeof reply, deadline, cancelled, wire.serial))
        return {};
    m_drawings = reply.drawings;
    // The process is kept for the next request.
    if (reply.status != PDFRenderProtocol::Drawn)
        return {};
    const auto format = QImage::Format(reply.format);
    // The header is checked before memory is allocated from its numbers.
    const bool plausible = reply.width > 0 && reply.height > 0 && format > QImage::Format_Invalid &&
                           format < QImage::NImageFormats;
    QImage image = plausible ? LargeImage::make(QSize(reply.width, reply.height), format) : QImage();
    // The image comes whatever happens meanwhile: it is already on its way.
    if (image.isNull() || image.bytesPerLine() != reply.bytesPerLine ||
        !receive(image.bits(), size_t(image.sizeInBytes()), deadline, nullptr, wire.serial)) {
        // Pixels left unread would be taken for the next reply.
        kill();
        return {};
    }
    return image;
}

// Fills data with exactly size bytes. Each way of returning false has ended the process, so
// callers need not.
bool PDFRenderProcess::receive(void *data, size_t size, Clock::time_point deadline,
                               const std::atomic_bool *cancelled, uint32_t serial)
{
    char *bytes = static_cast<char *>(data);
    bool cancelSent = false;
    while (size > 0) {
        const auto now = Clock::now();
        if (now >= deadline) {
            kill();
            return false;
        }
        // After a cancel the loop goes on waiting, because the reply still has to be taken off the
        // socket. A failed send is tried again on the next round.
        if (cancelled && *cancelled && !cancelSent) {
            cancelSent = PDFRenderProtocol::sendAll(m_socket, &PDFRenderProtocol::cancelMessage, 1) &&
                         PDFRenderProtocol::sendAll(m_socket, &serial, sizeof serial);
            // Only ever shortens this call's own copy; the caller's deadline stays as it was.
            deadline = std::min(deadline, now + cancelGrace);
        }
        pollfd ready{m_socket, POLLIN, 0};
        const auto wait = std::min<Clock::duration>(cancelPoll, deadline - now);
        // Rounded up, so that a last 0.4 ms waits 1 ms instead of spinning with a wait of zero.
        const int polled = ::poll(&ready, 1, int(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
        if (polled < 0 && errno != EINTR) {
            kill();
            return false;
        }
        if (polled <= 0)
            continue;
        const ssize_t received = ::recv(m_socket, bytes, size, MSG_DONTWAIT);
        if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR)) {
            // Tells a process that ended by itself from one killed for running out of time, which
            // leaves the flag false.
            m_endedWhileDrawing = true;
            kill(); // the process died: poppler crashed on the page
            return false;
        }
        if (received > 0) {
            bytes += received;
            size -= size_t(received);
        }
    }
    return true;
}

// May be called repeatedly, as both members are reset to -1. Waiting after the signal reaps the
// child, so no zombie stays behind.
void PDFRenderProcess::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}
