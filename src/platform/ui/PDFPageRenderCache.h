#pragma once

#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFDisplayBox.h"
#include "platform/pdf/PDFPageDrawing.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

#include <memory>
#include <mutex>
#include <vector>

class PDFPage;
class PDFSource;
class QThreadPool;

// Renderings of pages made on worker threads, for views.
//
// A page's content is drawn by poppler from the page's source in tiles of at
// most tileSize pixels, each job with the page's geometry taken on the main
// thread and drawn by one of the source's render processes. The main thread
// only asks: a tile is either in the cache or on its way, and imageReady()
// announces each arrival. A tile the page could not be drawn into in time
// arrives blank and says so. The cache is bounded; the least recently used
// tiles go first. Cancelling a tile stops its drawing, even midway.
class PDFPageRenderCache : public QObject
{
    Q_OBJECT
public:
    static constexpr int tileSize = 1024;

    explicit PDFPageRenderCache(QObject *parent = nullptr, qint64 maxBytes = 256ll << 20);
    ~PDFPageRenderCache() override;

    // One tile of a page's rendering: the page drawn in box at pixelScale
    // pixels per point, split into a grid of tileSize squares.
    struct Tile {
        QRect rect;   // in the pixels of the whole page's rendering
        QImage image; // null until rendered
        bool failed = false; // the page could not be drawn: image is blank
    };

    // The tiles of page meeting visiblePixels (in the pixels of the whole
    // rendering at pixelScale); those not yet rendered are asked for.
    QList<Tile> tiles(const PDFPage &page, PDFDisplayBox box, double pixelScale, const QRect &visiblePixels);
    // The whole page rendered at the scale nearest to pixelScale that is in
    // the cache, for showing while the exact tiles are made; null if none.
    QImage bestWholePage(const PDFPage &page, PDFDisplayBox box, double pixelScale) const;
    // Paints page's rendering in box where the painter's transform puts the
    // box's page space (y up from its bottom left), however stretched or
    // turned, as far as it falls in shownArea of the painter's device (in
    // its logical pixels, ratio device pixels each). The tiles shown are
    // asked for, unless mayRequest is false, and until they arrive an
    // earlier rendering at another scale stands in. True when all of it
    // shows, or shows why it could not be drawn.
    bool paint(const PDFPage &page, PDFDisplayBox box, QPainter *painter, const QRectF &shownArea, double ratio,
               bool mayRequest = true);
    // True while a tile of page at pixelScale is on its way.
    bool isRendering() const { return !m_pending.isEmpty(); }

    // Drops the requests of tiles not asked for since the last call: pages
    // scrolled past are not rendered any more.
    void cancelUnrequested();
    void clear();

    // The pool every cache renders on: a few threads that live as long as
    // the program and that quitting does not wait for.
    static QThreadPool &renderPool();

signals:
    void imageReady();

private:
    struct Key {
        const PDFSource *source = nullptr;
        int sourceIndex = 0;
        QRectF bounds;
        int rotation = 0;
        int scaleMillis = 0;
        QRect tile;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed);
    struct Entry {
        std::shared_ptr<PDFSource> source; // keeps the key's source alive
        QImage image;
        bool failed = false;
    };
    // Tiles drawn by jobs and not yet in the cache. A paint takes them at
    // once; otherwise a queued call does, after whatever the main thread is
    // busy with (the window's first paint, say).
    struct Arrival {
        Key key;
        std::shared_ptr<PDFSource> source;
        QImage image;
        bool failed = false;
    };
    struct Arrivals {
        std::mutex lock;
        std::vector<Arrival> waiting;
    };

    // What the drawing of one tile needs, taken on the main thread.
    struct TileRequest {
        QPointer<PDFPageRenderCache> cache;
        std::shared_ptr<Arrivals> arrivals;
        Key key;
        std::shared_ptr<PDFSource> source;
        PDFPageDrawing drawing;
        PDFDisplayBox box;
        double pixelScale;
    };
    static void render(const TileRequest &request, const BackgroundJob::Context &context);

    Key keyFor(const PDFPage &page, PDFDisplayBox box, double pixelScale, const QRect &tile) const;
    void request(const PDFPage &page, PDFDisplayBox box, double pixelScale, const Key &key);
    void takeArrivals();
    void deliver(const Key &key, const std::shared_ptr<PDFSource> &source, const QImage &image, bool failed);

    std::shared_ptr<Arrivals> m_arrivals = std::make_shared<Arrivals>();
    QCache<Key, Entry> m_cache;
    QHash<Key, std::shared_ptr<BackgroundJob>> m_pending;
    QSet<Key> m_requested;
    int m_nextPriority = 0;
};
