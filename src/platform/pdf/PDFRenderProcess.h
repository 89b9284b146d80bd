#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <chrono>
#include <memory>

#include <sys/types.h>

// One render process (pdforvel-render) holding one document, used by one
// thread at a time.
//
// Poppler may never finish a hostile page: a content stream that goes on
// for ever stops at the time limit by poppler's own abort check, but one
// slow operator (a dash pattern over a huge path, an image scaled to an
// absurd size) never returns to it. A process can be killed where a thread
// cannot, so a page that overruns its time limit, or whose drawing is
// cancelled and not given up promptly, costs the process, never the caller.
class PDFRenderProcess
{
public:
    struct Request {
        int page = 0;
        double dotsPerInch = 72;
        QRect region; // in pixels; null for the whole page
        int rotation = 0; // Poppler::Page::Rotation
    };

    // Starts the process on the document held in documentFile (see
    // makeDocumentFile); a process that cannot be started renders nothing.
    PDFRenderProcess(int documentFile, const QByteArray &password);
    // Takes over a render process started otherwise, speaking on socket.
    PDFRenderProcess(pid_t pid, int socket, const QByteArray &password);
    // Kills the process: whatever it still draws is wanted by no one.
    ~PDFRenderProcess();

    PDFRenderProcess(const PDFRenderProcess &) = delete;
    PDFRenderProcess &operator=(const PDFRenderProcess &) = delete;

    // The rendering, or a null image when the page cannot be drawn, took
    // longer than the time limit, or cancelled became true meanwhile.
    QImage render(const Request &request, const std::atomic_bool *cancelled = nullptr);
    // Tells the process that an update of size bytes in all has been
    // appended to its document file: it draws the file so grown from the next
    // request on. False when the process has gone.
    bool drawGrownDocument(qint64 size);
    // False once the process has ended or been killed.
    bool isAlive();
    // True when the last render failed because the process ended before it
    // answered (not a time limit, not a cancel).
    bool endedWhileDrawing() const { return m_endedWhileDrawing; }
    // How many times the process has drawn a page, as it last answered:
    // a page drawn before it was asked for counts too.
    int drawings() const { return m_drawings; }

    // How long one page may take; the process is killed a little after.
    static std::chrono::milliseconds timeLimit();
    static void setTimeLimit(std::chrono::milliseconds limit);
    // Where the render process's executable is.
    static QString executablePath();
    // A memory file holding bytes, for every process drawing them; -1 when
    // none can be made. The caller closes it.
    static int makeDocumentFile(const QByteArray &bytes);
    // Writes bytes from the index from on into a document file at the same
    // place, as an update appended to what it holds; false when it cannot.
    static bool writeDocumentFile(int file, const QByteArray &bytes, qsizetype from);

private:
    bool start(int documentFile);
    bool sendPassword(const QByteArray &password);
    bool receive(void *data, size_t size, std::chrono::steady_clock::time_point deadline,
                 const std::atomic_bool *cancelled, uint32_t serial);
    void kill();

    pid_t m_pid = -1;
    int m_socket = -1;
    uint32_t m_serial = 0;
    bool m_endedWhileDrawing = false;
    int m_drawings = 0;
};
