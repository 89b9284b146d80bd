/*
 * Forks a render process out of the application at launch and hands it over later. start checks
 * the file, makes a memory file and a socket pair, and forks; the child fills the memory file,
 * reports with one byte and then serves requests. take empties the shared slot, waits for that
 * byte and gives the process out only when its copy equals the document's bytes. A mutex guards
 * the slot, so one launched process goes to one caller at most.
 */
#include "PDFLaunchRendering.h"

#include "PDFRenderProcess.h"
#include "private/PDFRenderProtocol.h"
#include "renderer/PDFRenderServer.h"
#include "platform/core/NativePath.h"

#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Launched {
    pid_t pid = -1;
    int socket = -1;
    int documentFile = -1;
};

// What the forked process says once its copy of the file is complete.
constexpr char copiedMessage = 'K';
// How long the application waits for that: far longer than copying takes.
constexpr int copyWaitMilliseconds = 5000;

std::mutex launchLock;
std::optional<Launched> launched;

// Besides judging the file, this fills status, whose size start passes to the child as the amount
// to copy.
bool isPDF(int file, struct stat *status)
{
    char header[4] = {};
    return ::fstat(file, status) == 0 && S_ISREG(status->st_mode) && status->st_size > 0 &&
           ::pread(file, header, sizeof header, 0) == sizeof header && std::memcmp(header, "%PDF", sizeof header) == 0;
}

// sendfile moves offset forward itself and may send less than asked, hence the loop. A result of 0
// before size is reached means the file has become shorter, which counts as failure.
bool copyFile(int from, int to, off_t size)
{
    off_t offset = 0;
    while (offset < size) {
        const ssize_t sent = ::sendfile(to, from, &offset, size_t(size - offset));
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
    }
    return true;
}

// The forked process: copies the file into the memory file, so that it draws
// the file as it was whatever happens to it later, then serves as a render
// process started from its own executable would.
[[noreturn]] void serve(int file, off_t size, int documentFile, int socket,
                        std::optional<PDFLaunchRendering::FirstPage> first)
{
    ::prctl(PR_SET_NAME, "pdforvel-render");
    const bool copied = copyFile(file, documentFile, size);
    ::close(file);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0)
        ::dup2(quiet, STDERR_FILENO);
    // The byte goes out only once the copy is whole and sits at the descriptor number the protocol
    // fixes. _exit is used because the forked child must not run the exit handlers and static
    // destructors it inherited from the application.
    if (!copied || ::dup2(documentFile, PDFRenderProtocol::documentFile) < 0 ||
        !PDFRenderProtocol::sendAll(socket, &copiedMessage, 1))
        ::_exit(1);
    PDFRenderProtocol::silencePoppler();
    PDFRenderServer server(socket);
    if (first)
        server.expectFirst(first->index, first->dotsPerInch);
    ::_exit(server.run(PDFRenderServer::Idle::WarmUp));
}

bool copyCompleted(int socket)
{
    // poll also returns 1 when the other end hangs up; recv then reads nothing, so a child that
    // died is noticed at once instead of after the full wait.
    pollfd waiting{socket, POLLIN, 0};
    char message = 0;
    return ::poll(&waiting, 1, copyWaitMilliseconds) == 1 && ::recv(socket, &message, 1, 0) == 1 &&
           message == copiedMessage;
}

bool holds(int file, const QByteArray &bytes)
{
    struct stat status {};
    // Differing sizes settle the matter without mapping. Empty bytes are refused because mmap
    // fails for a length of zero.
    if (::fstat(file, &status) != 0 || status.st_size != bytes.size() || bytes.isEmpty())
        return false;
    // Mapped whole at once: compared page by page, each first touch would
    // be a fault of its own.
    void *mapped = ::mmap(nullptr, size_t(bytes.size()), PROT_READ, MAP_SHARED | MAP_POPULATE, file, 0);
    if (mapped == MAP_FAILED)
        return false;
    const bool same = std::memcmp(mapped, bytes.constData(), size_t(bytes.size())) == 0;
    ::munmap(mapped, size_t(bytes.size()));
    return same;
}

} // namespace

namespace PDFLaunchRendering {

void start(const QString &path, std::optional<FirstPage> first)
{
    std::lock_guard locker(launchLock);
    if (launched)
        return;
    const int file = ::open(NativePath::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file < 0 || !isPDF(file, &status)) {
        if (file >= 0)
            ::close(file);
        return;
    }
    const int documentFile = ::memfd_create("pdforvel-render-copy", MFD_CLOEXEC);
    int ends[2] = {-1, -1};
    if (documentFile < 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        for (int descriptor : {file, documentFile})
            if (descriptor >= 0)
                ::close(descriptor);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        // serve does not return, so everything below runs in the parent alone. Each side closes
        // the other's socket end; otherwise neither would see a hang-up.
        serve(file, status.st_size, documentFile, ends[1], first);
    }
    ::close(file);
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        ::close(documentFile);
        return;
    }
    launched = Launched{pid, ends[0], documentFile};
}

std::optional<Adopted> take(const QByteArray &bytes, const QByteArray &password)
{
    std::unique_lock locker(launchLock);
    // The slot is emptied under the lock but the wait happens outside it, so a second caller gets
    // nothing at once instead of blocking for up to five seconds.
    const std::optional<Launched> found = std::exchange(launched, std::nullopt);
    locker.unlock();
    if (!found)
        return std::nullopt;
    const bool copied = copyCompleted(found->socket);
    // Wrapped before the checks, so that a refused process also has an owner that goes away on
    // return. The memory file is a bare descriptor and has to be closed by hand on that path.
    Adopted adopted{std::make_unique<PDFRenderProcess>(found->pid, found->socket, QByteArray()), found->documentFile};
    if (copied && password.isEmpty() && adopted.process->isAlive() && holds(found->documentFile, bytes))
        return adopted;
    ::close(found->documentFile);
    return std::nullopt;
}

} // namespace PDFLaunchRendering
