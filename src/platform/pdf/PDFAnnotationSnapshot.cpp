#include "private/PDFAnnotationSnapshot.h"

#include "private/PDFAnnotationOrigin.h"
#include "private/PDFAnnotationValues.h"
#include "PDFAppearanceRenderings.h"
#include "PDFImageSize.h"
#include "private/PDFIncrementalUpdate.h"
#include "private/PDFObjects.h"
#include "private/PDFWrittenNames.h"
#include "private/PopplerSharedState.h"

#include <QPolygonF>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace {

// Entries that lead away from the annotation: its page, field parent,
// popup, actions, structure, optional content.
const std::set<std::string> leftOutKeys = {"/P",    "/Parent", "/Popup",        "/IRT", "/A",   "/AA",
                                           "/Dest", "/PA",     "/StructParent", "/OC",  "/Kids"};

// The page and trailer of the one-page document written as text.
const QByteArray directPageEntries = "/Type /Page /Parent 2 0 R /Resources << >> /Contents 4 0 R /Annots [5 0 R]";
const QByteArray directTrailerEntries = "/Size 6 /Root 1 0 R";

// Annotation flags: hidden, no view.
constexpr long long hiddenFlags = 2 | 32;

// A scale to 32 significant bits: annotations drawn alike reach it through
// sizes that differ in their last bits, and share what is rendered at it.
double sharedScale(double scale)
{
    int exponent = 0;
    const double mantissa = std::frexp(scale, &exponent);
    return std::ldexp(std::round(std::ldexp(mantissa, 32)), exponent - 32);
}

double frameWidth(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle style = PDFObjects::entry(dictionary, "/BS");
    if (style.isDictionary() && PDFObjects::entry(style, "/W").isNumber())
        return PDFObjects::numericValue(PDFObjects::entry(style, "/W"));
    QPDFObjectHandle border = PDFObjects::entry(dictionary, "/Border");
    if (border.isArray() && border.getArrayNItems() >= 3 && border.getArrayItem(2).isNumber())
        return PDFObjects::numericValue(border.getArrayItem(2));
    return 1;
}

// What poppler draws for an annotation without an appearance follows its
// points (vertices, line ends, ink strokes, marked text), wherever they lie;
// the rectangle where it has none.
QRectF generatedDrawingBounds(QPDFObjectHandle dictionary, const QRectF &rect)
{
    QPolygonF points;
    for (const char *key : {"/Vertices", "/L", "/QuadPoints", "/CL"})
        points += QPolygonF(PDFAnnotationValues::points(dictionary.getKey(key)));
    QPDFObjectHandle strokes = PDFObjects::entry(dictionary, "/InkList");
    for (int index = 0; strokes.isArray() && index < strokes.getArrayNItems(); ++index)
        points += QPolygonF(PDFAnnotationValues::points(strokes.getArrayItem(index)));
    return points.isEmpty() ? rect : rect.united(points.boundingRect());
}

// The painter's composition mode for a PDF blend mode (a name, or an array
// of names whose first is taken); none when value names no mode. As
// poppler does, the paper is no backdrop to blend with: modes that would
// change the colour laid on white paper (screen, difference…) are drawn as
// normal, as they look on the paper, and only multiply and darken blend.
std::optional<QPainter::CompositionMode> blendMode(QPDFObjectHandle value)
{
    if (value.isArray() && value.getArrayNItems() > 0)
        value = value.getArrayItem(0);
    if (!value.isName())
        return std::nullopt;
    static const std::map<std::string, QPainter::CompositionMode> modes = {
        {"/Multiply", QPainter::CompositionMode_Multiply}, {"/Darken", QPainter::CompositionMode_Darken}};
    const auto found = modes.find(value.getName());
    return found == modes.end() ? QPainter::CompositionMode_SourceOver : found->second;
}

// The first blend mode other than normal that the form's graphics states,
// or those of the forms it paints, ask for.
std::optional<QPainter::CompositionMode> formBlendMode(QPDFObjectHandle form, int depth)
{
    QPDFObjectHandle resources = form.getDict().getKey("/Resources");
    if (!resources.isDictionary())
        return std::nullopt;
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    for (const std::string &key : states.isDictionary() ? states.getKeys() : std::set<std::string>()) {
        QPDFObjectHandle state = states.getKey(key);
        const auto mode = state.isDictionary() ? blendMode(state.getKey("/BM")) : std::nullopt;
        if (mode && *mode != QPainter::CompositionMode_SourceOver)
            return mode;
    }
    QPDFObjectHandle forms = resources.getKey("/XObject");
    for (const std::string &key : depth > 0 && forms.isDictionary() ? forms.getKeys() : std::set<std::string>()) {
        QPDFObjectHandle inner = forms.getKey(key);
        if (!inner.isStream() || !inner.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
            continue;
        if (const auto mode = formBlendMode(inner, depth - 1))
            return mode;
    }
    return std::nullopt;
}

QPainter::CompositionMode blendingOf(QPDFObjectHandle dictionary, QPDFObjectHandle appearance)
{
    if (const auto mode = blendMode(PDFObjects::entry(dictionary, "/BM")))
        return *mode;
    // The highlight poppler makes for one without an appearance multiplies.
    if (!appearance.isStream())
        return PDFObjects::entry(dictionary, "/Subtype").isNameAndEquals("/Highlight") ? QPainter::CompositionMode_Multiply
                                                                           : QPainter::CompositionMode_SourceOver;
    return formBlendMode(appearance, 2).value_or(QPainter::CompositionMode_SourceOver);
}

// Whether value, or a value within it, is a reference.
bool holdsReference(QPDFObjectHandle value, int depth = 0)
{
    constexpr int maximumDepth = 32;
    if (value.isIndirect() || depth > maximumDepth)
        return true;
    if (value.isArray()) {
        for (const QPDFObjectHandle &item : value.getArrayAsVector())
            if (holdsReference(item, depth + 1))
                return true;
    }
    if (value.isDictionary()) {
        for (const auto &[key, item] : value.getDictAsMap())
            if (holdsReference(item, depth + 1))
                return true;
    }
    return false;
}

QPDFObjectHandle withShownFlags(QPDFObjectHandle flags)
{
    return flags.isInteger() ? QPDFObjectHandle::newInteger(flags.getIntValue() & ~hiddenFlags) : flags;
}

// A one-page PDF whose page covers area and holds a copy of the annotation.
QByteArray snapshotDocument(QPDFObjectHandle dictionary, const QRectF &area)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
    for (const std::string &key : dictionary.getKeys()) {
        if (leftOutKeys.count(key))
            continue;
        QPDFObjectHandle value = PDFAnnotationOrigin::copyValue(pdf, dictionary.getKey(key));
        if (!value.isNull())
            copy.replaceKey(key, value);
    }
    if (copy.hasKey("/F"))
        copy.replaceKey("/F", withShownFlags(copy.getKey("/F")));
    QPDFObjectHandle annotations = QPDFObjectHandle::newArray();
    annotations.appendItem(pdf.makeIndirectObject(copy));
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", PDFObjects::rectangleArray(area));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, std::string()));
    page.replaceKey("/Annots", annotations);
    pdf.addPage(pdf.makeIndirectObject(page), false);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    const PDFWrittenNames names(pdf);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace

std::shared_ptr<const PDFAnnotationSnapshot> PDFAnnotationSnapshot::make(QPDFObjectHandle dictionary,
                                                                         QPDFObjectHandle appearance)
{
    // A damaged annotation is drawn by the kit, or not at all.
    try {
        QPDFObjectHandle subtype = PDFObjects::entry(dictionary, "/Subtype");
        if (subtype.isNameAndEquals("/Popup"))
            return nullptr;
        const bool ownAppearance = appearance.isStream();
        const double frame = frameWidth(dictionary);
        if (!ownAppearance && (subtype.isNameAndEquals("/Widget") || (subtype.isNameAndEquals("/Link") && frame <= 0)))
            return nullptr;
        const std::optional<QRectF> rect = PDFObjects::rectangle(PDFObjects::entry(dictionary, "/Rect"));
        if (!rect)
            return nullptr;
        if (!isSelfContained(dictionary))
            return made(dictionary, appearance, *rect, frame, false);
        return alikeOrMade(lookKey(dictionary, *rect),
                           [&] { return made(dictionary, appearance, *rect, frame, true); });
    } catch (const std::exception &) {
        return nullptr;
    }
}

std::shared_ptr<const PDFAnnotationSnapshot>
PDFAnnotationSnapshot::made(QPDFObjectHandle dictionary, QPDFObjectHandle appearance, const QRectF &rect,
                            double frame, bool selfContained)
{
    std::shared_ptr<PDFAnnotationSnapshot> snapshot(new PDFAnnotationSnapshot);
    snapshot->m_rect = rect;
    // An appearance stays within the rectangle; what poppler makes for
    // the others may reach over their points (line endings, frames).
    const bool ownAppearance = appearance.isStream();
    const double margin = ownAppearance ? 2 : 16 + std::max(0.0, frame);
    const QRectF drawn = ownAppearance ? rect : generatedDrawingBounds(dictionary, rect);
    snapshot->m_area = drawn.adjusted(-margin, -margin, margin, margin);
    snapshot->m_compositionMode = blendingOf(dictionary, appearance);
    if (selfContained) {
        snapshot->m_pageId = QPDFObjGen(3, 0);
        snapshot->m_pageEntries = directPageEntries;
        snapshot->m_trailerEntries = directTrailerEntries;
        snapshot->m_directEntries = dictionary;
    } else {
        snapshot->m_document = snapshotDocument(dictionary, snapshot->m_area);
        snapshot->readPage();
    }
    return snapshot;
}

std::shared_ptr<const PDFAnnotationSnapshot>
PDFAnnotationSnapshot::alikeOrMade(const std::string &key,
                                   const std::function<std::shared_ptr<const PDFAnnotationSnapshot>()> &makeOwn)
{
    static std::mutex lock;
    static std::unordered_map<std::string, std::weak_ptr<const PDFAnnotationSnapshot>> alike;
    static size_t sweptAt = 0;
    const std::lock_guard locker(lock);
    if (const auto found = alike.find(key); found != alike.end()) {
        if (std::shared_ptr<const PDFAnnotationSnapshot> snapshot = found->second.lock()) {
            snapshot->m_shared = true;
            return snapshot;
        }
    }
    // The looks of closed documents go once there are as many again.
    if (alike.size() >= 2 * sweptAt + 1024) {
        std::erase_if(alike, [](const auto &entry) { return entry.second.expired(); });
        sweptAt = alike.size();
    }
    std::shared_ptr<const PDFAnnotationSnapshot> snapshot = makeOwn();
    if (snapshot)
        alike[key] = snapshot;
    return snapshot;
}

std::string PDFAnnotationSnapshot::lookKey(QPDFObjectHandle dictionary, const QRectF &rect)
{
    // What tells of the annotation rather than draws it. A note's text is
    // shown in its popup, not on the page.
    static const std::set<std::string> untold = {"/NM", "/M", "/CreationDate", "/T", "/Subj"};
    static const std::set<std::string> placedPoints = {"/Vertices", "/L", "/QuadPoints", "/CL", "/InkList", "/Path"};
    const bool note = PDFObjects::entry(dictionary, "/Subtype").isNameAndEquals("/Text");
    bool placed = false;
    std::string key;
    for (const std::string &name : dictionary.getKeys()) {
        if (name == "/Rect" || leftOutKeys.count(name) || untold.count(name) || (note && name == "/Contents"))
            continue;
        placed = placed || placedPoints.count(name);
        QPDFObjectHandle value = dictionary.getKey(name);
        key += name + ' ' + (name == "/F" ? withShownFlags(value) : value).unparse() + ' ';
    }
    // Alike wherever it lies, but where it draws points placed on the page.
    // The size to a thousandth of a point: its sides are differences of
    // coordinates, which differ in their last bits from place to place.
    if (placed)
        return key + PDFObjects::rectangleArray(rect).unparse();
    return key + std::to_string(std::llround(rect.width() * 1000)) + ' '
           + std::to_string(std::llround(rect.height() * 1000));
}

void PDFAnnotationSnapshot::draw(QPainter *painter, const QRectF &target) const
{
    if (target.isEmpty() || m_rect.isEmpty())
        return;
    // Poppler's output ignores the painter's transform: the annotation is
    // rendered at the device's resolution and placed.
    const double sx = target.width() / m_rect.width(), sy = target.height() / m_rect.height();
    const QTransform toTarget(sx, 0, 0, sy, target.left() - m_rect.left() * sx, target.top() - m_rect.top() * sy);
    const double ratio = painter->device()->devicePixelRatio();
    const QTransform toPixels = painter->combinedTransform() * QTransform::fromScale(ratio, ratio);
    const QTransform toDevice = toTarget * toPixels;
    painter->save();
    painter->setCompositionMode(m_compositionMode);
    if (const auto aligned = pixelAlignedRendering(toDevice)) {
        // Only the part the device shows: zoomed in, that is a sliver of it.
        QRectF shown = QRectF(0, 0, painter->device()->width(), painter->device()->height());
        shown = QTransform::fromScale(ratio, ratio).mapRect(shown);
        if (painter->hasClipping())
            shown = shown.intersected(toPixels.mapRect(painter->clipBoundingRect()));
        const QRect visible = shown.toAlignedRect().translated(-aligned->second);
        painter->resetTransform();
        painter->scale(1 / ratio, 1 / ratio);
        for (const auto &[tile, place] : tilesOf(aligned->first, visible)) {
            const QImage rendered = imageNowOrLater(tile);
            if (!rendered.isNull())
                painter->drawImage(aligned->second + place, rendered);
        }
    } else if (const PDFImageSize size(m_area.size(), sharedScale(std::sqrt(std::abs(toDevice.determinant()))));
               size.isValid()) {
        // Turned or sheared: rendered upright and transformed.
        const QImage rendered = imageNowOrLater({m_area, size.pixels(), size.scale(), size.scale()});
        painter->setTransform(toTarget, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(m_area.left(), m_area.bottom());
        painter->scale(1, -1);
        if (!rendered.isNull())
            painter->drawImage(QRectF(QPointF(0, 0), m_area.size()), rendered);
    }
    painter->restore();
}

std::vector<std::pair<PDFAnnotationSnapshot::Rendering, QPoint>> PDFAnnotationSnapshot::tilesOf(const Rendering &whole,
                                                                                                const QRect &visible)
{
    std::vector<std::pair<Rendering, QPoint>> tiles;
    const QRect all(QPoint(0, 0), whole.pixels);
    const QRect wanted = visible.intersected(all);
    if (wanted.isEmpty())
        return tiles;
    if (all.width() <= tileSize && all.height() <= tileSize)
        return {{whole, QPoint(0, 0)}};
    for (int top = wanted.top() / tileSize * tileSize; top <= wanted.bottom(); top += tileSize) {
        for (int left = wanted.left() / tileSize * tileSize; left <= wanted.right(); left += tileSize) {
            const QRect pixels = QRect(left, top, tileSize, tileSize).intersected(all);
            Rendering tile = whole;
            tile.pixels = pixels.size();
            const double x = whole.media.left() + pixels.left() / whole.scaleX;
            const double y = whole.media.bottom() - pixels.top() / whole.scaleY;
            tile.media =
                QRectF(QPointF(x, y - pixels.height() / whole.scaleY), QPointF(x + pixels.width() / whole.scaleX, y));
            tiles.emplace_back(tile, pixels.topLeft());
        }
    }
    return tiles;
}

QImage PDFAnnotationSnapshot::imageNowOrLater(const Rendering &rendering) const
{
    PDFAppearanceRenderings *later = PDFAppearanceRenderings::current();
    if (!later)
        return image(rendering);
    if (const std::optional<QImage> kept = keptImage(rendering))
        return *kept;
    QByteArray key;
    const auto append = [&key](const auto &value) {
        key.append(reinterpret_cast<const char *>(&value), qsizetype(sizeof value));
    };
    append(this);
    for (double value : {rendering.media.x(), rendering.media.y(), rendering.media.width(), rendering.media.height(),
                         rendering.scaleX, rendering.scaleY})
        append(value);
    append(rendering.pixels.width());
    append(rendering.pixels.height());
    later->note(key, [snapshot = shared_from_this(), rendering] { snapshot->image(rendering); });
    return {};
}

std::optional<std::pair<PDFAnnotationSnapshot::Rendering, QPoint>>
PDFAnnotationSnapshot::pixelAlignedRendering(const QTransform &toDevice) const
{
    const double scaleX = sharedScale(toDevice.m11()), scaleY = sharedScale(-toDevice.m22());
    if (toDevice.m12() != 0 || toDevice.m21() != 0 || !(scaleX > 0) || !(scaleY > 0))
        return std::nullopt;
    const PDFImageSize size(m_area.size(), std::max(scaleX, scaleY));
    const QPointF corner = toDevice.map(QPointF(m_area.left(), m_area.bottom()));
    if (!size.isValid() || size.scale() < std::max(scaleX, scaleY) || !(std::abs(corner.x()) < 1e9)
        || !(std::abs(corner.y()) < 1e9))
        return std::nullopt;
    // The area starts a fraction of a pixel into the device's pixel; the
    // rendering starts that much before the area. Fractions are rounded to
    // a few places, so that scrolling by whole pixels renders nothing again.
    const QPoint pixel(int(std::floor(corner.x())), int(std::floor(corner.y())));
    const double fractionX = std::round((corner.x() - pixel.x()) * placesInPixel) / placesInPixel;
    const double fractionY = std::round((corner.y() - pixel.y()) * placesInPixel) / placesInPixel;
    Rendering rendering;
    rendering.scaleX = scaleX;
    rendering.scaleY = scaleY;
    rendering.pixels = QSize(int(std::ceil(fractionX + m_area.width() * scaleX - 0.01)),
                             int(std::ceil(fractionY + m_area.height() * scaleY - 0.01)));
    const double left = m_area.left() - fractionX / scaleX, top = m_area.bottom() + fractionY / scaleY;
    rendering.media = QRectF(QPointF(left, top - rendering.pixels.height() / scaleY),
                             QPointF(left + rendering.pixels.width() / scaleX, top));
    return std::pair{rendering, pixel};
}

QByteArray PDFAnnotationSnapshot::documentCovering(const QRectF &media) const
{
    PDFIncrementalUpdate update(document());
    update.replaceObject(m_pageId,
                         "<< /MediaBox " + QByteArray::fromStdString(PDFObjects::rectangleArray(media).unparse()) + ' '
                             + m_pageEntries + " >>");
    return update.updatedFile(m_trailerEntries);
}

QImage PDFAnnotationSnapshot::image(const Rendering &rendering) const
{
    if (const std::optional<QImage> kept = keptImage(rendering))
        return *kept;
    // Rendered unlocked: a view looking for what is kept must not wait for it.
    const QImage made = rendered(rendering);
    QMutexLocker locker(&m_lock);
    if (std::none_of(m_images.begin(), m_images.end(),
                     [&rendering](const auto &entry) { return entry.first == rendering; }))
        m_images.insert(m_images.begin(), {rendering, made});
    // Annotations alike are drawn at every place within a pixel, by a
    // view and its thumbnails: one paint must find all it drew last time.
    const size_t kept = m_shared ? keptImages + 2 * placesInPixel * placesInPixel : keptImages;
    if (m_images.size() > kept)
        m_images.pop_back();
    return made;
}

std::optional<QImage> PDFAnnotationSnapshot::keptImage(const Rendering &rendering) const
{
    QMutexLocker locker(&m_lock);
    const auto kept = std::find_if(m_images.begin(), m_images.end(),
                                   [&rendering](const auto &entry) { return entry.first == rendering; });
    if (kept == m_images.end())
        return std::nullopt;
    std::rotate(m_images.begin(), kept, kept + 1);
    return m_images.front().second;
}

QImage PDFAnnotationSnapshot::rendered(const Rendering &rendering) const
{
    const QByteArray bytes = rendering.media == m_area ? document() : documentCovering(rendering.media);
    preparePopplerSharedState();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked() || document->numPages() < 1)
        return {};
    // As the page's content: Splash, on a transparent ground.
    document->setRenderBackend(Poppler::Document::SplashBackend);
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    document->setRenderHint(Poppler::Document::IgnorePaperColor, true);
    document->setPaperColor(Qt::transparent);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return {};
    return page->renderToImage(72.0 * rendering.scaleX, 72.0 * rendering.scaleY, 0, 0, rendering.pixels.width(),
                               rendering.pixels.height());
}

void PDFAnnotationSnapshot::readPage()
{
    QPDF written;
    written.processMemoryFile("annotation", m_document.constData(), size_t(m_document.size()));
    QPDFObjectHandle page = written.getAllPages().front();
    m_pageId = page.getObjGen();
    QPDFObjectHandle entries = page.shallowCopy();
    entries.removeKey("/MediaBox");
    // "<< entries >>"
    m_pageEntries = QByteArray::fromStdString(PDFWrittenNames::syntax(entries)).mid(2).chopped(2);
    QPDFObjectHandle trailer = written.getTrailer();
    m_trailerEntries = "/Size " + QByteArray::fromStdString(trailer.getKey("/Size").unparse()) + " /Root "
        + QByteArray::fromStdString(trailer.getKey("/Root").unparse());
}

const QByteArray &PDFAnnotationSnapshot::document() const
{
    std::call_once(m_documentWritten, [this] {
        if (m_directEntries.isInitialized()) {
            m_document = directDocument(m_directEntries);
            m_directEntries = QPDFObjectHandle();
        }
    });
    return m_document;
}

bool PDFAnnotationSnapshot::isSelfContained(QPDFObjectHandle dictionary)
{
    for (const std::string &key : dictionary.getKeys()) {
        if (!leftOutKeys.count(key) && holdsReference(dictionary.getKey(key)))
            return false;
    }
    return true;
}

QByteArray PDFAnnotationSnapshot::directDocument(QPDFObjectHandle dictionary) const
{
    QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
    for (const std::string &key : dictionary.getKeys()) {
        if (leftOutKeys.count(key))
            continue;
        QPDFObjectHandle value = dictionary.getKey(key);
        if (!value.isNull())
            copy.replaceKey(key, key == "/F" ? withShownFlags(value) : value.shallowCopy());
    }
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /MediaBox " + QByteArray::fromStdString(PDFObjects::rectangleArray(m_area).unparse()) + ' ' + m_pageEntries
            + " >>",
        "<< /Length 0 >>\nstream\n\nendstream",
        QByteArray::fromStdString(PDFWrittenNames::syntax(copy)),
    };
    QByteArray document = "%PDF-1.7\n";
    QByteArray table = "xref\n0 6\n0000000000 65535 f \n";
    for (int index = 0; index < 5; ++index) {
        table += QByteArray::number(document.size()).rightJustified(10, '0') + " 00000 n \n";
        document += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype start = document.size();
    document +=
        table + "trailer\n<< " + m_trailerEntries + " >>\nstartxref\n" + QByteArray::number(start) + "\n%%EOF\n";
    return document;
}
