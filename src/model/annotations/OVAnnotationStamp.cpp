/*
 * A stamp annotation that shows an image, or a crossed frame in its place, with an optional name
 * written over it. Plain setters change a value and call didChange(); the undoable ones first
 * register their own inverse, then use the plain setters and announce the change through
 * didChangeUndoably(). Image, bounds and original size change together as one ImageState, so one
 * undo restores all three. The class writes private entries into the annotation dictionary, by
 * which registerWithKit() recognises its stamps when a file is read.
 */
#include "OVAnnotationStamp.h"

#include "AnnotationChange.h"
#include "PDFAnnotation_Extensions.h"
#include "foundation/OVImageResolution.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationEntries.h"
#include "platform/pdf/PDFAnnotationKinds.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFPage.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Entries of the stamp's annotation dictionary that only this class reads:
// the image as PNG bytes, the name's font, and the original size, which
// every stamp of this class writes and which tells its dictionaries apart.
const char *const imageKey = "/PDFOrvelStampImage";
const char *const fontKey = "/PDFOrvelStampFont";
const char *const fontSizeKey = "/PDFOrvelStampFontSize";
const char *const originalSizeKey = "/PDFOrvelStampOriginalSize";

constexpr double imageOpacity = 0.76;

// The buffer has the image encoded straight into the byte array; readOwnEntries() decodes the same
// format.
QByteArray pngData(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

void OVAnnotationStamp::registerWithKit()
{
    // A local static is initialised once, so calling this again registers nothing more.
    static const bool registered = [] {
        PDFAnnotationReader::registerKind("/Stamp", [](const PDFAnnotationEntries &entries) -> std::shared_ptr<PDFAnnotation> {
            // Stamps without the size array are not of this class and are turned down.
            if (!entries.isArray(originalSizeKey))
                return nullptr;
            return std::make_shared<OVAnnotationStamp>();
        });
        return true;
    }();
    Q_UNUSED(registered);
}

std::shared_ptr<PDFAnnotation> OVAnnotationStamp::duplicate() const
{
    auto stamp = std::make_shared<OVAnnotationStamp>();
    // The fields below are copied directly and not through the setters, so the copy does not run
    // didChange() for each.
    copyStampPropertiesTo(*stamp);
    stamp->m_stampImage = m_stampImage;
    stamp->m_originalSize = m_originalSize;
    stamp->m_font = m_font;
    return stamp;
}

void OVAnnotationStamp::setStampImage(const QImage &image)
{
    m_stampImage = image;
    didChange();
}

void OVAnnotationStamp::setOriginalSize(const QSizeF &size)
{
    m_originalSize = size;
    didChange();
}

void OVAnnotationStamp::setFont(const std::optional<QFont> &font)
{
    m_font = font;
    didChange();
}

// The fallback, Helvetica at 12 points, is not stored in m_font, so writeOwnEntries() does not
// record it as a chosen font.
QFont OVAnnotationStamp::effectiveFont() const
{
    if (m_font)
        return *m_font;
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPointSizeF(12);
    return helvetica;
}

void OVAnnotationStamp::didChangeUndoably(const QRectF &previousBounds)
{
    const std::shared_ptr<PDFAnnotation> self = shared_from_this();
    annotationDidChange(self);
    AnnotationChange::markDocumentDirty(*this);
    // Where the stamp was as well, so a smaller new image leaves no trace
    // of the old one.
    propagateChangesWithRect(self, bounds().united(previousBounds));
}

void OVAnnotationStamp::undoableSetName(const QString &name)
{
    const auto self = std::static_pointer_cast<OVAnnotationStamp>(shared_from_this());
    // The old name is captured before it is replaced, and the shared pointer keeps the stamp alive
    // as long as the undo step. Undoing calls this method again, which registers the opposite
    // change. Without an undo manager the name is still set, only not undoably.
    if (UndoManager *manager = undoManager(*this))
        manager->registerUndo(this, [self, old = this->name()] { self->undoableSetName(old); });
    setName(name);
    didChangeUndoably();
}

void OVAnnotationStamp::undoableSetStampTextFont(const std::optional<QFont> &font)
{
    const auto self = std::static_pointer_cast<OVAnnotationStamp>(shared_from_this());
    if (UndoManager *manager = undoManager(*this))
        manager->registerUndo(this, [self, old = m_font] { self->undoableSetStampTextFont(old); });
    setFont(font);
    didChangeUndoably();
}

// A new image resizes the stamp but keeps its topLeft(), the lower-left corner in user space: an
// image of 200 by 100 points on a stamp at (10, 20) gives bounds from (10, 20) to (210, 120).
void OVAnnotationStamp::undoableSetStampImage(const QImage &image)
{
    // Removing the image keeps bounds and original size, as there is no new size to take; the
    // frame is then drawn in the same place.
    if (image.isNull()) {
        undoableSetImageState({QImage(), bounds(), m_originalSize});
        return;
    }
    const QSizeF size = OVImageSizeInPoints(image);
    undoableSetImageState({image, QRectF(bounds().topLeft(), size), size});
}

OVAnnotationStamp::ImageState OVAnnotationStamp::imageState() const
{
    return {m_stampImage, bounds(), m_originalSize};
}

void OVAnnotationStamp::undoableSetImageState(const ImageState &state)
{
    const auto self = std::static_pointer_cast<OVAnnotationStamp>(shared_from_this());
    // imageState() is taken before any setter runs, otherwise undo would bring back a mix of old
    // and new values.
    if (UndoManager *manager = undoManager(*this))
        manager->registerUndo(this, [self, old = imageState()] { self->undoableSetImageState(old); });
    // Also needed from before the change, for the redisplay of the area the stamp leaves.
    const QRectF previousBounds = bounds();
    setStampImage(state.image);
    setBounds(state.bounds);
    setOriginalSize(state.originalSize);
    didChangeUndoably(previousBounds);
}

void OVAnnotationStamp::paintAppearance(QPainter *painter) const
{
    const QRectF r = bounds();
    painter->save();
    if (!m_stampImage.isNull()) {
        // The image's rows run downwards; user space runs upwards.
        painter->translate(r.left(), r.bottom());
        // For bounds at (10, 20) of 100 by 50 the origin now lies at (10, 70) with y running down,
        // so the image's first row is at 70 and its last at 20.
        painter->scale(1, -1);
        painter->setOpacity(imageOpacity);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->drawImage(QRectF(QPointF(0, 0), r.size()), m_stampImage);
    } else {
        QPainterPath frame;
        frame.addRect(r);
        // In user space topLeft() is the lower-left corner.
        frame.moveTo(r.topLeft());
        // In user space bottomRight() is the upper-right corner, so the line crosses the frame
        // diagonally.
        frame.lineTo(r.bottomRight());
        painter->setPen(QPen(Qt::darkGray, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(frame);
    }
    // Restored before the name is drawn, so that the text is neither flipped nor faded like the
    // image.
    painter->restore();
    if (!name().isEmpty()) {
        const QFont font = effectiveFont();
        const QFontMetricsF metrics(font);
        // Sized by the text and not by the stamp, starting at the lower-left corner; a long name
        // runs on past the bounds.
        const QRectF textRect(r.topLeft(), QSizeF(metrics.horizontalAdvance(name()) + 1, metrics.height()));
        drawText(painter, textRect, name(), font, Qt::black, Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip);
    }
}

void OVAnnotationStamp::readOwnEntries(const PDFAnnotationEntries &entries)
{
    // The kit reads a stamp without a name as a draft; this one has none.
    if (!entries.has("/Name"))
        setName(QString());
    // The size is stored as a single point, 200 by 100 as (200, 100). An empty array leaves the
    // present size.
    const QList<QPointF> size = entries.points(originalSizeKey);
    if (!size.isEmpty())
        m_originalSize = QSizeF(size.first().x(), size.first().y());
    // A damaged image costs the image only: the stamp still shows its
    // appearance.
    m_stampImage = QImage::fromData(entries.streamData(imageKey), "PNG");
    const QString family = entries.text(fontKey);
    const double fontSize = entries.number(fontSizeKey);
    // Family and size count only together. If the family is missing or the size is not a positive
    // finite number, m_font is left alone, and a stamp without one falls back on effectiveFont().
    if (!family.isEmpty() && std::isfinite(fontSize) && fontSize > 0) {
        QFont font(family);
        font.setPointSizeF(fontSize);
        m_font = font;
    }
}

void OVAnnotationStamp::writeOwnEntries(PDFAnnotationEntries &entries) const
{
    // Written even for a stamp without an image, as registerWithKit() accepts only dictionaries
    // that have this array.
    entries.setPoints(originalSizeKey, {QPointF(m_originalSize.width(), m_originalSize.height())});
    if (!m_stampImage.isNull())
        entries.setStreamData(imageKey, pngData(m_stampImage));
    else
        entries.remove(imageKey);
    // Image and font entries are removed when unset, since an entry left from an earlier writing
    // would bring the old value back on the next reading.
    if (m_font) {
        entries.setText(fontKey, m_font->family());
        entries.setNumber(fontSizeKey, m_font->pointSizeF());
    } else {
        entries.remove(fontKey);
        entries.remove(fontSizeKey);
    }
}
