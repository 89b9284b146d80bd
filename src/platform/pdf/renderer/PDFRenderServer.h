#pragma once

#include "../private/PDFRenderProtocol.h"

#include <QBuffer>
#include <QImage>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

// The render process's side of PDFRenderProtocol: renders pages of one
// document for the kit, one request at a time, and aborts a rendering that
// outlives its time limit or that the kit cancels. A reader thread takes the
// kit's messages while a page renders, so that a cancel arrives mid-page and
// the process ends as soon as the kit closes its end, even while poppler is
// stuck inside one operator.
class PDFRenderServer
{
public:
    // What the process does while no request has come yet.
    enum class Idle {
        Wait,
        // Started ahead of the kit's first request (at launch): draws the
        // first page once, small, and throws it away, giving way as soon as
        // a request comes. What poppler reads and sets up for a first page,
        // and the heap's growth to a page's bitmaps, are then done before the
        // request the user waits for. A first page that does not give way
        // (stuck in one operator) ends the process, so that the kit asks a
        // fresh one.
        WarmUp,
    };

    explicit PDFRenderServer(int socket);
    // The whole page at the index and resolution the kit will ask for
    // first: while waiting, the process draws that instead of warming up,
    // and answers the request with it, so that the page is drawn once.
    void expectFirst(int pageIndex, double dotsPerInch);
    // Serves until the kit goes away; returns the process's exit status.
    int run(Idle idle = Idle::Wait);

private:
    bool receiveDocument();
    void readDocument(uint64_t size);
    void readGrownDocument();
    void readMessages();
    void warmUp();
    void drawAhead();
    QImage render(const Poppler::Page &page, const PDFRenderProtocol::Request &request,
                  Poppler::Page::ShouldAbortQueryFunc shouldAbort);
    static bool requestWaitingCallback(const QVariant &server);
    static bool aheadCallback(const QVariant &server);
    PDFRenderProtocol::Request nextRequest();
    void serve(const PDFRenderProtocol::Request &request);
    bool shouldAbort() const;
    static bool shouldAbortCallback(const QVariant &server);

    int m_socket;
    // The document's bytes as poppler reads them, mapped from the document
    // file; outlives the document.
    QBuffer m_file;
    QByteArray m_password;
    std::unique_ptr<Poppler::Document> m_document;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::condition_variable m_warmedUp;
    bool m_warmingUp = false;
    int m_firstPage = -1;
    double m_firstDotsPerInch = 0;
    // The drawing made ahead of its request (under m_lock; written by the
    // drawing thread only), and once made, its picture.
    std::optional<PDFRenderProtocol::Request> m_ahead;
    QImage m_aheadImage;
    bool m_aheadAsked = false;
    int32_t m_drawings = 0;
    std::deque<PDFRenderProtocol::Request> m_requests;
    uint64_t m_grownSize = 0; // under m_lock
    std::atomic<uint32_t> m_current{0};
    std::atomic<uint32_t> m_cancelled{0};
    std::chrono::steady_clock::time_point m_deadline;
    bool m_aborted = false;
};
