#include "PDFRenderServer.h"

#include "../PDFImageSize.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <thread>

#include <sys/mman.h>
#include <sys/stat.h>

using namespace PDFRenderProtocol;

namespace {

// The request standing in the queue for the grown message, which no page
// number on the wire is.
constexpr int32_t grownMarker = INT32_MIN;

// How long a request waits for the first page's warm-up to give way.
constexpr std::chrono::milliseconds warmUpGrace(250);

// Whether a drawing made for one request is the drawing another asks for.
// The kit reaches a resolution through its own arithmetic, so that it may
// differ from the one expected in the last bits.
bool sameDrawing(const Request &made, const Request &asked)
{
    return made.page == asked.page && made.x == asked.x && made.y == asked.y && made.width == asked.width &&
           made.height == asked.height && made.rotation == asked.rotation &&
           std::abs(made.dotsPerInch - asked.dotsPerInch) <= 1e-9 * made.dotsPerInch;
}

} // namespace

PDFRenderServer::PDFRenderServer(int socket) : m_socket(socket) {}

void PDFRenderServer::expectFirst(int pageIndex, double dotsPerInch)
{
    m_firstPage = pageIndex;
    m_firstDotsPerInch = dotsPerInch;
}

int PDFRenderServer::run(Idle idle)
{
    if (!receiveDocument())
        return 0;
    std::thread(&PDFRenderServer::readMessages, this).detach();
    if (idle == Idle::WarmUp && m_firstPage >= 0)
        drawAhead();
    else if (idle == Idle::WarmUp)
        warmUp();
    for (;;)
        serve(nextRequest());
}

bool PDFRenderServer::receiveDocument()
{
    // Read before the password comes, as most files need none: a process
    // forked at launch hears it only once the kit has read the file too,
    // and poppler's reading meanwhile is time the first page gains.
    struct stat file;
    if (::fstat(documentFile, &file) == 0 && file.st_size > 0)
        readDocument(uint64_t(file.st_size));
    uint32_t passwordSize = 0;
    if (!receiveAll(m_socket, &passwordSize, sizeof passwordSize))
        return false;
    m_password = QByteArray(qsizetype(passwordSize), Qt::Uninitialized);
    if (!receiveAll(m_socket, m_password.data(), passwordSize))
        return false;
    if (!m_password.isEmpty() && m_file.isOpen())
        readDocument(uint64_t(m_file.size()));
    return true;
}

// The document's first size bytes, mapped for as long as they are read,
// read through a device rather than handed over as data, which poppler
// copies whole: it then reads only the parts it needs.
void PDFRenderServer::readDocument(uint64_t size)
{
    m_document.reset();
    m_file.close();
    if (!m_file.data().isEmpty())
        ::munmap(const_cast<char *>(m_file.data().constData()), size_t(m_file.data().size()));
    m_file.setData(QByteArray());
    void *mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, documentFile, 0);
    if (mapped == MAP_FAILED)
        return; // every page fails
    m_file.setData(QByteArray::fromRawData(static_cast<const char *>(mapped), qsizetype(size)));
    m_file.open(QIODevice::ReadOnly);
    m_document = Poppler::Document::load(&m_file, m_password, m_password);
    if (m_document && m_document->isLocked())
        m_document.reset();
    if (m_document)
        prepareDocument(*m_document);
}

void PDFRenderServer::readMessages()
{
    for (;;) {
        char type = 0;
        if (!receiveAll(m_socket, &type, 1))
            break;
        if (type == renderMessage) {
            Request request;
            if (!receiveAll(m_socket, &request, sizeof request))
                break;
            std::unique_lock locker(m_lock);
            m_requests.push_back(request);
            m_arrived.notify_one();
            const bool drawnAhead = m_ahead && sameDrawing(*m_ahead, request);
            if (!drawnAhead && !m_warmedUp.wait_for(locker, warmUpGrace, [this] { return !m_warmingUp; }))
                break;
        } else if (type == grownMessage) {
            uint64_t size = 0;
            if (!receiveAll(m_socket, &size, sizeof size))
                break;
            std::unique_lock locker(m_lock);
            Request grown;
            grown.page = grownMarker;
            m_grownSize = size;
            m_requests.push_back(grown);
            m_arrived.notify_one();
            if (!m_warmedUp.wait_for(locker, warmUpGrace, [this] { return !m_warmingUp; }))
                break;
        } else if (type == cancelMessage) {
            uint32_t serial = 0;
            if (!receiveAll(m_socket, &serial, sizeof serial))
                break;
            m_cancelled = serial;
        } else {
            break;
        }
    }
    // The kit has gone or spoke nonsense, or the first page's warm-up does
    // not give way: whatever poppler is doing is wanted by no one.
    ::_exit(0);
}

void PDFRenderServer::warmUp()
{
    if (!m_document || m_document->numPages() <= 0)
        return;
    const std::unique_ptr<Poppler::Page> page = m_document->page(0);
    if (!page)
        return;
    {
        std::lock_guard locker(m_lock);
        if (!m_requests.empty())
            return;
        m_warmingUp = true;
    }
    // A screen's resolution, but no larger than a page on screen: a poster
    // of a first page costs no more than a letter page.
    constexpr double screenDotsPerInch = 96;
    constexpr double longestSide = 1200;
    const QSizeF points = page->pageSizeF();
    Request small;
    small.dotsPerInch =
        std::min(screenDotsPerInch, 72 * longestSide / std::max({points.width(), points.height(), 1.0}));
    render(*page, small, requestWaitingCallback);
    std::lock_guard locker(m_lock);
    m_warmingUp = false;
    m_warmedUp.notify_all();
}

// The request PDFPageDrawing makes for the whole of an upright page whose
// crop box is its media box, as the render copy of an unchanged file has.
// Any other request is drawn when it comes.
void PDFRenderServer::drawAhead()
{
    const std::unique_ptr<Poppler::Page> page = m_document && m_firstPage < m_document->numPages()
                                                    ? m_document->page(m_firstPage)
                                                    : nullptr;
    const PDFImageSize size(page ? page->pageSizeF() : QSizeF(), m_firstDotsPerInch / 72.0);
    if (!size.isValid())
        return;
    Request expected;
    expected.page = m_firstPage;
    expected.dotsPerInch = 72.0 * size.scale();
    expected.x = 0;
    expected.y = 0;
    expected.width = size.pixels().width();
    expected.height = size.pixels().height();
    expected.rotation = Poppler::Page::Rotate0;
    {
        std::lock_guard locker(m_lock);
        if (!m_requests.empty())
            return;
        m_ahead = expected;
        m_warmingUp = true;
    }
    m_aborted = false;
    QImage image = render(*page, expected, aheadCallback);
    if (!m_aborted)
        m_aheadImage = std::move(image);
    std::lock_guard locker(m_lock);
    m_warmingUp = false;
    m_warmedUp.notify_all();
}

QImage PDFRenderServer::render(const Poppler::Page &page, const Request &request,
                               Poppler::Page::ShouldAbortQueryFunc shouldAbort)
{
    ++m_drawings;
    return page.renderToImage(request.dotsPerInch, request.dotsPerInch, request.x, request.y, request.width,
                              request.height, Poppler::Page::Rotation(request.rotation), nullptr, nullptr,
                              shouldAbort, QVariant::fromValue(quintptr(this)));
}

bool PDFRenderServer::requestWaitingCallback(const QVariant &server)
{
    auto *self = reinterpret_cast<PDFRenderServer *>(server.value<quintptr>());
    std::lock_guard locker(self->m_lock);
    return !self->m_requests.empty();
}

// Gives way to any other request; once the one it is drawn for has come,
// that request's cancel and time limit hold.
bool PDFRenderServer::aheadCallback(const QVariant &server)
{
    auto *self = reinterpret_cast<PDFRenderServer *>(server.value<quintptr>());
    if (!self->m_aheadAsked) {
        std::lock_guard locker(self->m_lock);
        if (self->m_requests.empty())
            return false;
        const Request &asked = self->m_requests.front();
        if (!sameDrawing(*self->m_ahead, asked)) {
            self->m_aborted = true;
            return true;
        }
        self->m_aheadAsked = true;
        self->m_current = asked.serial;
        self->m_deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(asked.timeLimitMilliseconds);
    }
    return shouldAbortCallback(server);
}

Request PDFRenderServer::nextRequest()
{
    std::unique_lock locker(m_lock);
    m_arrived.wait(locker, [this] { return !m_requests.empty(); });
    const Request request = m_requests.front();
    m_requests.pop_front();
    return request;
}

void PDFRenderServer::serve(const Request &request)
{
    if (request.page == grownMarker) {
        readGrownDocument();
        return;
    }
    // A request the drawing ahead was for has had its time running since it came.
    if (!std::exchange(m_aheadAsked, false))
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeLimitMilliseconds);
    m_current = request.serial;
    m_aborted = false;
    Reply reply;
    QImage image;
    if (m_ahead && sameDrawing(*m_ahead, request))
        image = std::exchange(m_aheadImage, QImage());
    {
        std::lock_guard locker(m_lock);
        m_ahead.reset();
    }
    m_aheadImage = QImage();
    const std::unique_ptr<Poppler::Page> page =
        image.isNull() && m_document && request.page >= 0 && request.page < m_document->numPages()
            ? m_document->page(request.page)
            : nullptr;
    if (page)
        image = render(*page, request, shouldAbortCallback);
    if (m_aborted) {
        reply.status = Aborted;
    } else if (!image.isNull()) {
        reply = {Drawn, image.width(), image.height(), int32_t(image.bytesPerLine()), int32_t(image.format())};
    }
    reply.drawings = m_drawings;
    if (!sendAll(m_socket, &reply, sizeof reply))
        ::_exit(0);
    if (reply.status == Drawn && !sendAll(m_socket, image.constBits(), size_t(image.sizeInBytes())))
        ::_exit(0);
}

// What was drawn ahead is of the file as it was.
void PDFRenderServer::readGrownDocument()
{
    uint64_t size = 0;
    {
        std::lock_guard locker(m_lock);
        m_ahead.reset();
        size = m_grownSize;
    }
    m_aheadImage = QImage();
    m_aheadAsked = false;
    readDocument(size);
}

bool PDFRenderServer::shouldAbort() const
{
    return m_cancelled == m_current || std::chrono::steady_clock::now() > m_deadline;
}

bool PDFRenderServer::shouldAbortCallback(const QVariant &server)
{
    auto *self = reinterpret_cast<PDFRenderServer *>(server.value<quintptr>());
    if (self->shouldAbort())
        self->m_aborted = true;
    return self->m_aborted;
}
