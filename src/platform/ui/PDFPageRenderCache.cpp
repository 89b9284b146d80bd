#include "PDFPageRenderCache.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageDrawing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

QSize pixelSize(const QSizeF &pageSize, double pixelScale)
{
    return QSize(std::max(1, int(std::ceil(pageSize.width() * pixelScale - 0.01))),
                 std::max(1, int(std::ceil(pageSize.height() * pixelScale - 0.01))));
}

} // namespace

size_t qHash(const PDFPageRenderCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.source, key.sourceIndex, key.bounds.x(), key.bounds.y(), key.bounds.width(),
                      key.bounds.height(), key.rotation, key.scaleMillis, key.tile.x(), key.tile.y());
}

// Renders one tile on a worker from the page's drawing, copied on the main
// thread.
class PDFPageRenderCache::Job : public QRunnable
{
public:
    Job(PDFPageRenderCache *cache, Key key, std::shared_ptr<PDFSource> source, PDFPageDrawing drawing,
        PDFDisplayBox box, double pixelScale, std::shared_ptr<std::atomic_bool> cancelled)
        : m_cache(cache), m_arrivals(cache->m_arrivals), m_key(std::move(key)), m_source(std::move(source)),
          m_drawing(std::move(drawing)), m_box(box), m_pixelScale(pixelScale), m_cancelled(std::move(cancelled))
    {
    }

    void run() override
    {
        if (*m_cancelled)
            return;
        // Transparent where the page has no ink: views paint the paper
        // under it in the colour they are asked to.
        QImage image(m_key.tile.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bool drawn = false;
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
            painter.translate(-m_key.tile.topLeft());
            painter.translate(0, m_drawing.geometry().sizeForBox(m_box).height() * m_pixelScale);
            painter.scale(m_pixelScale, -m_pixelScale);
            drawn = m_drawing.drawWithBox(&painter, m_box, m_cancelled.get());
        }
        if (*m_cancelled)
            return;
        // The main thread takes the result; a cache gone by then drops it.
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        {
            std::lock_guard locker(m_arrivals->lock);
            m_arrivals->waiting.push_back({m_key, m_source, image, !drawn});
        }
        QMetaObject::invokeMethod(
            application,
            [cache = m_cache] {
                if (cache)
                    cache->takeArrivals();
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<PDFPageRenderCache> m_cache;
    std::shared_ptr<Arrivals> m_arrivals;
    Key m_key;
    std::shared_ptr<PDFSource> m_source;
    PDFPageDrawing m_drawing;
    PDFDisplayBox m_box;
    double m_pixelScale;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

PDFPageRenderCache::PDFPageRenderCache(QObject *parent, qint64 maxBytes)
    : QObject(parent), m_cache(qsizetype(maxBytes >> 10))
{
}

PDFPageRenderCache::~PDFPageRenderCache()
{
    clear();
}

QThreadPool &PDFPageRenderCache::renderPool()
{
    // Never destroyed: a tile being drawn may take until the render time
    // limit, and quitting must not wait for it. The render processes end
    // with the program.
    static QThreadPool *const pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 2, 4));
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

PDFPageRenderCache::Key PDFPageRenderCache::keyFor(const PDFPage &page, PDFDisplayBox box, double pixelScale,
                                                   const QRect &tile) const
{
    return Key{page.source().get(), page.sourcePageIndex(), page.boundsForBox(box), page.rotation(),
               int(std::lround(pixelScale * 1000)), tile};
}

QList<PDFPageRenderCache::Tile> PDFPageRenderCache::tiles(const PDFPage &page, PDFDisplayBox box,
                                                          double pixelScale, const QRect &visiblePixels)
{
    takeArrivals();
    QList<Tile> result;
    const QRect whole(QPoint(0, 0), pixelSize(page.sizeForBox(box), pixelScale));
    const QRect visible = visiblePixels.intersected(whole);
    if (visible.isEmpty())
        return result;
    for (int top = visible.top() / tileSize * tileSize; top <= visible.bottom(); top += tileSize) {
        for (int left = visible.left() / tileSize * tileSize; left <= visible.right(); left += tileSize) {
            const QRect rect = QRect(left, top, tileSize, tileSize).intersected(whole);
            const Key key = keyFor(page, box, pixelScale, rect);
            m_requested.insert(key);
            const Entry *entry = m_cache.object(key);
            if (!entry)
                request(page, box, pixelScale, key);
            result.append({rect, entry ? entry->image : QImage(), entry && entry->failed});
        }
    }
    return result;
}

QImage PDFPageRenderCache::bestWholePage(const PDFPage &page, PDFDisplayBox box, double pixelScale) const
{
    const Key wanted = keyFor(page, box, pixelScale, {});
    QImage best;
    double bestRatio = 0;
    for (const Key &key : m_cache.keys()) {
        if (key.source != wanted.source || key.sourceIndex != wanted.sourceIndex || key.bounds != wanted.bounds ||
            key.rotation != wanted.rotation || key.tile.topLeft() != QPoint(0, 0))
            continue;
        const QImage &image = m_cache.object(key)->image;
        if (key.tile.size() != pixelSize(page.sizeForBox(box), key.scaleMillis / 1000.0))
            continue; // one tile of a larger rendering
        // Prefer the sharpest rendering not much larger than needed.
        const double ratio = double(key.scaleMillis) / wanted.scaleMillis;
        const double score = ratio > 1 ? 1 / ratio : ratio;
        if (score > bestRatio) {
            bestRatio = score;
            best = image;
        }
    }
    return best;
}

void PDFPageRenderCache::request(const PDFPage &page, PDFDisplayBox box, double pixelScale, const Key &key)
{
    if (m_pending.contains(key))
        return;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_pending.insert(key, cancelled);
    auto *job = new Job(this, key, page.source(), page.drawing(), box, pixelScale, cancelled);
    // The latest requests are what the user looks at now.
    renderPool().start(job, ++m_nextPriority);
}

void PDFPageRenderCache::takeArrivals()
{
    std::vector<Arrival> arrived;
    {
        std::lock_guard locker(m_arrivals->lock);
        arrived.swap(m_arrivals->waiting);
    }
    for (const Arrival &arrival : arrived)
        deliver(arrival.key, arrival.source, arrival.image, arrival.failed);
}

void PDFPageRenderCache::deliver(const Key &key, const std::shared_ptr<PDFSource> &source, const QImage &image,
                                 bool failed)
{
    m_pending.remove(key);
    m_cache.insert(key, new Entry{source, image, failed}, std::max<qsizetype>(1, image.sizeInBytes() >> 10));
    emit imageReady();
}

void PDFPageRenderCache::cancelUnrequested()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (m_requested.contains(it.key())) {
            ++it;
        } else {
            *it.value() = true;
            it = m_pending.erase(it);
        }
    }
    m_requested.clear();
}

void PDFPageRenderCache::clear()
{
    for (const auto &cancelled : std::as_const(m_pending))
        *cancelled = true;
    m_pending.clear();
    m_requested.clear();
    m_cache.clear();
    // Drawn before the clear: of what was asked for before it.
    std::lock_guard locker(m_arrivals->lock);
    m_arrivals->waiting.clear();
}
