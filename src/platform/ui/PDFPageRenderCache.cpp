#include "PDFPageRenderCache.h"

#include "platform/core/LargeImage.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageDrawing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

QSize pixelSize(const QSizeF &pageSize, double pixelScale)
{
    // The 0.01 keeps rounding noise from adding a row or column: 200.004 pixels give 200, while
    // 200.5 give 201.
    return QSize(std::max(1, int(std::ceil(pageSize.width() * pixelScale - 0.01))),
                 std::max(1, int(std::ceil(pageSize.height() * pixelScale - 0.01))));
}

} // namespace

size_t qHash(const PDFPageRenderCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.source, key.sourceIndex, key.bounds.x(), key.bounds.y(), key.bounds.width(),
                      key.bounds.height(), key.rotation, key.scaleMillis, key.tile.x(), key.tile.y());
}

// Renders one tile from the page's drawing, copied on the main thread.
void PDFPageRenderCache::render(const TileRequest &request, const BackgroundJob::Context &context)
{
    if (context.isCancelled())
        return;
    // Transparent where the page has no ink: views paint the paper under it
    // in the colour they are asked to.
    const Key &key = request.key;
    QImage image = LargeImage::make(key.tile.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bool drawn = false;
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // Moves the tile's corner to the image's origin, then the page's bottom left to the bottom
        // of the whole rendering, with y turned upwards. For a rendering 1600 pixels high and a
        // tile starting at 1024, the page's bottom falls at 576 in the image.
        painter.translate(-key.tile.topLeft());
        painter.translate(0, request.drawing.geometry().sizeForBox(request.box).height() * request.pixelScale);
        painter.scale(request.pixelScale, -request.pixelScale);
        drawn = request.drawing.drawWithBox(&painter, request.box, &context.cancelledFlag());
    }
    if (context.isCancelled())
        return;
    // The main thread takes the result; a cache gone by then drops it.
    {
        std::lock_guard locker(request.arrivals->lock);
        request.arrivals->waiting.push_back({key, request.source, image, !drawn});
    }
    // The job may outlive the cache, so the pointer is checked when the report runs; the image
    // itself travels in the shared arrivals.
    context.report([cache = request.cache] {
        if (cache)
            cache->takeArrivals();
    });
}

PDFPageRenderCache::PDFPageRenderCache(QObject *parent, qint64 maxBytes)
    : QObject(parent), m_cache(qsizetype(maxBytes >> 10))
{
}

PDFPageRenderCache::~PDFPageRenderCache()
{
    // Cancels without waiting: jobs still drawing hold the arrivals and the page's source
    // themselves.
    clear();
}

QThreadPool &PDFPageRenderCache::renderPool()
{
    // Never destroyed: a tile being drawn may take until the render time
    // limit, and quitting must not wait for it. The render processes end
    // with the program.
    static QThreadPool *const pool = [] {
        auto *threads = new QThreadPool;
        // One thread fewer than the cores, within 2 to 4: 2 cores give 2, 4 give 3, 16 give 4.
        threads->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 2, 4));
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

PDFPageRenderCache::Key PDFPageRenderCache::keyFor(const PDFPage &page, PDFDisplayBox box, double pixelScale,
                                                   const QRect &tile) const
{
    // Scales are compared in thousandths, so 1.3333 and 1.3331 share a key.
    return Key{page.source().get(), page.sourcePageIndex(), page.boundsForBox(box), page.rotation(),
               int(std::lround(pixelScale * 1000)), tile};
}

QList<PDFPageRenderCache::Tile> PDFPageRenderCache::tiles(const PDFPage &page, PDFDisplayBox box,
                                                          double pixelScale, const QRect &visiblePixels)
{
    // Finished tiles go in first, or this call would still count them as missing.
    takeArrivals();
    QList<Tile> result;
    const QRect whole(QPoint(0, 0), pixelSize(page.sizeForBox(box), pixelScale));
    const QRect visible = visiblePixels.intersected(whole);
    if (visible.isEmpty())
        return result;
    // Rounds down to the grid: a visible top of 1500 starts at 1024. In a rendering 1500 pixels
    // wide the second column is cut to 476.
    for (int top = visible.top() / tileSize * tileSize; top <= visible.bottom(); top += tileSize) {
        for (int left = visible.left() / tileSize * tileSize; left <= visible.right(); left += tileSize) {
            const QRect rect = QRect(left, top, tileSize, tileSize).intersected(whole);
            const Key key = keyFor(page, box, pixelScale, rect);
            // Noted even when the tile is already pending, or cancelUnrequested() would stop a
            // tile still in view.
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
        // A first tile holds the whole page only if it has the page's full pixel size at its own
        // scale; a rendering 2000 pixels wide has a first tile of 1024 and is passed over.
        if (key.tile.size() != pixelSize(page.sizeForBox(box), key.scaleMillis / 1000.0))
            continue; // one tile of a larger rendering
        // Prefer the sharpest rendering not much larger than needed.
        const double ratio = double(key.scaleMillis) / wanted.scaleMillis;
        // The score is 1 for an equal scale and falls off alike in both directions: with 1000
        // wanted, a rendering at 1500 scores 0.67 and beats one at 500 with 0.5.
        const double score = ratio > 1 ? 1 / ratio : ratio;
        if (score > bestRatio) {
            bestRatio = score;
            best = image;
        }
    }
    return best;
}

bool PDFPageRenderCache::paint(const PDFPage &page, PDFDisplayBox box, QPainter *painter, const QRectF &shownArea,
                               double ratio, bool mayRequest)
{
    // Rendered at the larger of the two scales the transform has on the
    // device; the rendering's pixels are mapped into the page space of the
    // box, then as the painter maps that.
    const QTransform toPixels = painter->worldTransform() * QTransform::fromScale(ratio, ratio);
    // Lengths are taken rather than the diagonal, so that turning does not matter: at scale 2
    // turned by 90 degrees, m11 is 0 and m12 is 2 or -2, and the result is still 2.
    const double pixelScale =
        std::max(std::hypot(toPixels.m11(), toPixels.m12()), std::hypot(toPixels.m21(), toPixels.m22()));
    const QSizeF size = page.sizeForBox(box);
    // Written as a negation so that a NaN scale is turned away too.
    if (!(pixelScale > 0) || size.isEmpty())
        return false;
    // Rendering pixel (x, y) lies at page point (x / scale, height - y / scale), as pixels count
    // down from the top and page space counts up from the bottom.
    const QTransform fromRendering(1 / pixelScale, 0, 0, -1 / pixelScale, 0, size.height());
    bool invertible = false;
    const QTransform toRendering = (fromRendering * painter->worldTransform()).inverted(&invertible);
    if (!invertible)
        return false;
    QRectF shown = shownArea;
    // The clip comes in the painter's own coordinates and shownArea in the device's, so the clip
    // is mapped before the two are intersected.
    if (painter->hasClipping())
        shown = shown.intersected(painter->worldTransform().mapRect(painter->clipBoundingRect()));
    const QRect visible =
        toRendering.mapRect(shown).intersected(QRectF(QPointF(0, 0), size * pixelScale)).toAlignedRect();
    if (visible.isEmpty())
        return false;
    painter->save();
    painter->setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter->setTransform(fromRendering, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole(QPointF(0, 0), size * pixelScale);
    bool complete = true;
    // Without leave to request, only a whole page already in the cache is drawn, and the loop
    // below gets no tiles.
    if (!mayRequest) {
        const QImage made = bestWholePage(page, box, pixelScale);
        complete = !made.isNull();
        if (complete)
            painter->drawImage(whole, made);
    }
    QImage fallback;
    for (const Tile &tile : mayRequest ? tiles(page, box, pixelScale, visible) : QList<Tile>()) {
        if (!tile.image.isNull()) {
            painter->drawImage(tile.rect.topLeft(), tile.image);
            continue;
        }
        if (fallback.isNull())
            fallback = bestWholePage(page, box, pixelScale);
        complete = complete && (tile.failed || !fallback.isNull());
        if (fallback.isNull())
            continue;
        painter->save();
        painter->setClipRect(tile.rect, Qt::IntersectClip);
        painter->drawImage(whole, fallback);
        painter->restore();
    }
    painter->restore();
    return complete;
}

void PDFPageRenderCache::request(const PDFPage &page, PDFDisplayBox box, double pixelScale, const Key &key)
{
    if (m_pending.contains(key))
        return;
    auto job = std::make_shared<BackgroundJob>(
        [request = TileRequest{this, m_arrivals, key, page.source(), page.drawing(), box, pixelScale}](
            const BackgroundJob::Context &context) { render(request, context); });
    m_pending.insert(key, job);
    // The latest requests are what the user looks at now.
    job->start(&renderPool(), ++m_nextPriority);
}

void PDFPageRenderCache::takeArrivals()
{
    std::vector<Arrival> arrived;
    {
        // Swapped out under the lock and delivered after it, so that workers are not held up and a
        // slot of imageReady() can call back into this class without deadlock.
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
    // The cost is in KiB: a full tile of 1024 by 1024 at 4 bytes a pixel costs 4096, so the
    // default 256 MiB holds 64 of them.
    m_cache.insert(key, new Entry{source, image, failed}, std::max<qsizetype>(1, image.sizeInBytes() >> 10));
    emit imageReady();
}

void PDFPageRenderCache::cancelUnrequested()
{
    // After a round that asked for nothing, this cancels whatever is pending.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (m_requested.contains(it.key())) {
            ++it;
        } else {
            it.value()->cancel();
            it = m_pending.erase(it);
        }
    }
    m_requested.clear();
}

void PDFPageRenderCache::clear()
{
    for (const auto &job : std::as_const(m_pending))
        job->cancel();
    m_pending.clear();
    m_requested.clear();
    m_cache.clear();
    // Drawn before the clear: of what was asked for before it.
    std::lock_guard locker(m_arrivals->lock);
    m_arrivals->waiting.clear();
}

#include "moc_PDFPageRenderCache.cpp"
