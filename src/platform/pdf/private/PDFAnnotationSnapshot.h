#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRectF>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

// An annotation as read from its file, copied out into a one-page PDF of its
// own and drawn by poppler as other readers draw it: its appearance stream,
// or the appearance poppler makes for kinds that come without one (note
// icons, polygons, polylines, link frames).
//
// Made on the thread that owns the file's QPDF; drawn from any thread, since
// it holds everything it needs. Annotations without an appearance of their
// own that draw alike wherever they lie (a page of notes of one colour and
// icon) share one snapshot, and so what is rendered of it. The appearance is rendered alone on a
// transparent ground and laid onto the page with the blend mode it asks for,
// so that a highlight multiplies the text under it instead of covering it.
class PDFAnnotationSnapshot : public std::enable_shared_from_this<PDFAnnotationSnapshot>
{
public:
    // The annotation dictionary and the normal appearance it shows (null for
    // none). Null when the annotation shows nothing by itself (a popup, a
    // link without a frame, a form field without an appearance) or cannot be
    // copied. The snapshot of an annotation drawn alike when there is one.
    static std::shared_ptr<const PDFAnnotationSnapshot> make(QPDFObjectHandle dictionary, QPDFObjectHandle appearance);

    // Paints the annotation with its rectangle placed onto target, in PDF
    // user space (y up): only the part within the painter's clip. While a
    // PDFAppearanceRenderings::Scope is current, the parts not rendered yet
    // are left to it instead of being rendered here.
    void draw(QPainter *painter, const QRectF &target) const;

private:
    PDFAnnotationSnapshot() = default;
    // A snapshot of the annotation of its own; frame is the width of its
    // frame, selfContained whether it refers to no other object.
    static std::shared_ptr<const PDFAnnotationSnapshot> made(QPDFObjectHandle dictionary, QPDFObjectHandle appearance,
                                                             const QRectF &rect, double frame, bool selfContained);
    // The living snapshot made for key, else the one makeOwn makes, kept
    // for the annotations that follow with the same key.
    static std::shared_ptr<const PDFAnnotationSnapshot>
    alikeOrMade(const std::string &key, const std::function<std::shared_ptr<const PDFAnnotationSnapshot>()> &makeOwn);
    // What an annotation referring to no other object draws, alike for
    // those drawn alike: its entries but where it lies and what tells of it.
    static std::string lookKey(QPDFObjectHandle dictionary, const QRectF &rect);
    // What is rendered: the part of the snapshot's user space that fills
    // an image of so many pixels, at so many pixels per point each way.
    struct Rendering {
        QRectF media;
        QSize pixels;
        double scaleX = 0, scaleY = 0;
        bool operator==(const Rendering &) const = default;
    };
    // When the transform from user space to the device is an upright scale,
    // the rendering whose pixels fall on the device's, and where it goes.
    std::optional<std::pair<Rendering, QPoint>> pixelAlignedRendering(const QTransform &toDevice) const;
    // The squares of tileSize pixels of whole that meet visible (in whole's
    // pixels), each as a rendering of its own and its place in whole.
    static std::vector<std::pair<Rendering, QPoint>> tilesOf(const Rendering &whole, const QRect &visible);
    // The image of rendering, or null when a current
    // PDFAppearanceRenderings will have it made.
    QImage imageNowOrLater(const Rendering &rendering) const;
    // The one-page document; one of an annotation whose entries refer to no
    // other object is written when first drawn, on the drawing thread: a
    // page may list a hundred thousand notes.
    const QByteArray &document() const;
    // Whether the one-page document can be written as text: the entries it
    // takes refer to no other object.
    static bool isSelfContained(QPDFObjectHandle dictionary);
    // That document, from the entries.
    QByteArray directDocument(QPDFObjectHandle dictionary) const;
    // Reads what documentCovering() needs from the document.
    void readPage();
    // The document with its page covering media instead of the area.
    QByteArray documentCovering(const QRectF &media) const;
    // The image of rendering, kept for the next draws; from any thread.
    QImage image(const Rendering &rendering) const;
    // As image(), but nothing when it is not kept.
    std::optional<QImage> keptImage(const Rendering &rendering) const;
    QImage rendered(const Rendering &rendering) const;

    // The entries of a self-contained annotation until its document is
    // written: read alone, referring to no object of the file, and changed
    // by nothing, so that any thread may read them.
    mutable QPDFObjectHandle m_directEntries;
    mutable std::once_flag m_documentWritten;
    mutable QByteArray m_document;
    // What an update that moves the page's media box needs: the page's
    // object, its entries but the media box, and the trailer's entries.
    QPDFObjGen m_pageId;
    QByteArray m_pageEntries;
    QByteArray m_trailerEntries;
    QRectF m_rect;
    // The part of user space the document's page covers: the rectangle and
    // a margin for what poppler draws over its edge.
    QRectF m_area;
    QPainter::CompositionMode m_compositionMode = QPainter::CompositionMode_SourceOver;
    // Whether other annotations draw through this one.
    mutable std::atomic_bool m_shared = false;

    // The latest images, newest first: a page view and its thumbnails draw
    // the same annotation at different scales in turn, a zoomed view a few
    // tiles of it.
    static constexpr int tileSize = 512;
    // The places within a pixel, each way, where a rendering may start.
    static constexpr int placesInPixel = 16;
    static constexpr size_t keptImages = 12;
    mutable QMutex m_lock;
    mutable std::vector<std::pair<Rendering, QImage>> m_images;
};
