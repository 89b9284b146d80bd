#pragma once

#include <QByteArray>

#include <poppler-qt6.h>

#include <cerrno>
#include <cstdint>

#include <sys/socket.h>
#include <unistd.h>

// What the kit and its render process (pdforvel-render) say to each other
// over one local stream socket, in the machine's own byte order.
//
// The process finds the document's bytes in a file open as its descriptor
// documentFile (a memory file the kit fills once for all of a source's
// processes). The kit sends the password's size as uint32 and the password.
// Then, one at a time, a render
// message ('R' and a Request), answered by a Reply and, when drawn, height ×
// bytesPerLine bytes of image; while it waits, the kit may send a cancel
// message ('C' and the request's serial). Having appended an update to the
// document file, the kit sends a grown message ('G' and the file's new size
// as uint64): the process draws the grown file from the next request on.
// The process ends when the kit closes the socket.
namespace PDFRenderProtocol {

constexpr int documentFile = 3;
constexpr char renderMessage = 'R';
constexpr char cancelMessage = 'C';
constexpr char grownMessage = 'G';

struct Request {
    uint32_t serial = 0;
    int32_t page = 0;
    double dotsPerInch = 72;
    // The part of the page rendered, in pixels; all -1 for the whole page.
    int32_t x = -1, y = -1, width = -1, height = -1;
    int32_t rotation = 0; // Poppler::Page::Rotation
    int32_t timeLimitMilliseconds = 0;
};

enum Status : int32_t { Drawn, Aborted, Failed };

struct Reply {
    Status status = Failed;
    int32_t width = 0, height = 0, bytesPerLine = 0;
    int32_t format = 0; // QImage::Format
    // How many times the process has had poppler draw a page, those drawn
    // before they were asked for included.
    int32_t drawings = 0;
};

// Poppler reports damage on its standard error; the kit reports what
// matters to the user itself.
inline void silencePoppler()
{
    Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, {});
}

// Poppler's settings for every rendering: the kit draws the paper and the
// annotations itself.
inline void prepareDocument(Poppler::Document &document)
{
    // Splash: on pages dense with shapes poppler's painter output is
    // several times slower, and it renders less faithfully.
    document.setRenderBackend(Poppler::Document::SplashBackend);
    document.setRenderHint(Poppler::Document::Antialiasing, true);
    document.setRenderHint(Poppler::Document::TextAntialiasing, true);
    document.setRenderHint(Poppler::Document::HideAnnotations, true);
    document.setRenderHint(Poppler::Document::IgnorePaperColor, true);
    document.setPaperColor(Qt::transparent);
}

// Writes all of size bytes; false when the other side has gone.
inline bool sendAll(int socket, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= size_t(sent);
    }
    return true;
}

// Reads exactly size bytes, waiting as long as it takes; false at the end
// of the stream.
inline bool receiveAll(int socket, void *data, size_t size)
{
    char *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t received = ::recv(socket, bytes, size, 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        bytes += received;
        size -= size_t(received);
    }
    return true;
}

} // namespace PDFRenderProtocol
