/*
 * Puts one watermark on a page, either by painting it or as items for a written page. Both ways
 * run through place(), which decides whether the page gets the watermark, sets size, clip and
 * turn, and calls a PictureDrawer for each picture rectangle. Painting passes drawPicture() as
 * that drawer, while a written page passes pictureItem() together with a painter whose output is
 * thrown away. Text never reaches the drawer: place() and drawTiles() hand it to OVWatermarkText.
 */
#include "OVWatermark.h"

#include "OVWatermarkOwner.h"
#include "OVWatermarkPlacement.h"
#include "OVWatermarkText.h"
#include "model/pages/OVOutputFragment.h"
#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/pdf/PDFComposerImageItem.h"
#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFPage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>

using namespace OVWatermarkPlacement;

namespace {

// Turns the painter clockwise (as seen, y up) by degrees about centre.
void turnAbout(QPainter *painter, const QPointF &centre, float degrees)
{
    // A point meets these steps last to first: it is shifted so that centre becomes the origin,
    // turned, and shifted back. The angle is negated because a positive turn in Qt looks clockwise
    // only when y runs down.
    painter->translate(centre);
    painter->rotate(-degrees);
    painter->translate(-centre);
}

QRectF centredOn(const QPointF &centre, const QSizeF &size)
{
    QRectF box(QPointF(0, 0), size);
    box.moveCenter(centre);
    return box;
}

bool isFitted(OVWatermarkSizingMode mode)
{
    return mode == OVWatermarkSizingMode::Fit || mode == OVWatermarkSizingMode::FitProportionally
           || mode == OVWatermarkSizingMode::FitWidth || mode == OVWatermarkSizingMode::FitHeight;
}

} // namespace

void OVWatermark::drawInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                             OVWatermarkDrawOrder order)
{
    place(painter, rect, pageIndex, totalPages, order,
          [this](QPainter *painter, const QRectF &target) { drawPicture(painter, target); });
}

OVOutputFragment OVWatermark::outputFragmentInRect(const QRectF &rect, int pageIndex, int totalPages,
                                             OVWatermarkDrawOrder order)
{
    // Text comes back as a closure that calls drawInRect() later, so page selection and size are
    // settled when it runs. It captures a plain this, so the watermark must outlive the fragment.
    if (!m_source.isPicture() || m_useNameAsSource)
        return {[=, this](QPainter *painter) { drawInRect(painter, rect, pageIndex, totalPages, order); }, nullptr};
    // The placement is worked out by a painter that paints nothing: where it
    // would draw the picture, the picture's item takes its transform, clip
    // and opacity.
    std::vector<std::shared_ptr<PDFComposerItem>> items;
    QPicture nothing;
    QPainter tracker(&nothing);
    place(&tracker, rect, pageIndex, totalPages, order, [&](QPainter *painter, const QRectF &target) {
        if (auto item = pictureItem(painter, target))
            items.push_back(std::move(item));
    });
    tracker.end();
    if (items.empty())
        return {};
    // A single item needs no wrapper. Several, as tiling gives, share a group with a default
    // style, since each already carries its own transform, clip and opacity.
    if (items.size() == 1)
        return {nullptr, items.front()};
    return {nullptr, std::make_shared<PDFComposerGroupItem>(std::move(items), PDFComposerGroupItem::Style{})};
}

std::shared_ptr<PDFComposerItem> OVWatermark::pictureItem(QPainter *painter, const QRectF &target) const
{
    if (target.isEmpty())
        return nullptr;
    std::shared_ptr<PDFComposerItem> picture;
    if (m_source.kind() == OVWatermarkSource::Kind::PDF) {
        const std::shared_ptr<PDFPage> page = m_source.pdfPage();
        const QSizeF size = m_source.pictureSize();
        if (!page || size.isEmpty())
            return nullptr;
        // Applied left to right: the page's crop box transform, the scaling, then the move. A 200
        // by 100 picture in a 100 by 50 target at (30, 40) is scaled by 0.5 and then shifted by
        // (30, 40).
        const QTransform placement = page->transformForBox(PDFDisplayBox::Crop)
                                     * QTransform::fromScale(target.width() / size.width(),
                                                             target.height() / size.height())
                                     * QTransform::fromTranslate(target.x(), target.y());
        picture = std::make_shared<PDFComposerPageItem>(page->source(), page->sourcePageIndex(), placement);
    } else {
        // The unit square's top row is the image's first.
        picture = std::make_shared<PDFComposerImageItem>(
            QByteArray(), m_source.imageValue(),
            QTransform(target.width(), 0, 0, target.height(), target.x(), target.y()));
    }
    PDFComposerGroupItem::Style style;
    style.transform = painter->worldTransform();
    QPainterPath shown;
    shown.addRect(target);
    // clipPath() is in the same logical coordinates as target, so the two are intersected before
    // the transform maps the result. The bounds below stay unmapped.
    if (painter->hasClipping())
        shown = shown.intersected(painter->clipPath());
    style.clip = style.transform.map(shown);
    style.opacity = painter->opacity() * std::clamp(m_opacity, 0.0f, 1.0f);
    style.bounds = target;
    return std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{picture}, style);
}

void OVWatermark::place(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                        OVWatermarkDrawOrder order, const PictureDrawer &drawPicture)
{
    if (order != m_drawOrder
        || !pageIsSelected(m_pageDistribution, m_pageExclusion, m_pageRanges, pageIndex, totalPages))
        return;
    OVWatermarkVariables values = variables();
    // The variables count pages from 1: index 0 gives page 1, and a negative index leaves the
    // number unset.
    values.pageNumber = pageIndex >= 0 ? std::optional<int>(pageIndex + 1) : std::nullopt;
    values.totalPages = totalPages;
    // Overwrites m_width and m_height for this page's variables, so it has to come before natural
    // is read. The two manual modes keep the stored size.
    if (m_sizingMode != OVWatermarkSizingMode::ManualTiled && m_sizingMode != OVWatermarkSizingMode::Manual)
        resetSizeWithVariables(values);
    const QSizeF natural(m_width, m_height);
    const QRectF placementArea = area(rect.size(), m_alignment, m_gutters);
    const std::optional<QSizeF> size = drawnSize(m_sizingMode, natural, placementArea);
    const QTextDocumentFragment text = OVWatermarkText::withOpacity(drawnText(values), m_opacity);
    if (!size || (!m_source.isPicture() && text.isEmpty()) || (m_source.isPicture() && m_useNameAsSource))
        return;
    const bool tiled = m_sizingMode == OVWatermarkSizingMode::ManualTiled;
    const QPointF corner = tiled ? anchorTile(m_alignment, placementArea, *size)
                                 : position(m_alignment, placementArea, *size);
    const QRectF drawn(corner, *size);

    painter->save();
    // From here the origin is the corner of rect, because area() and clip() are given only its
    // size. The clip is set before the turn, so it stays upright while the drawing turns inside
    // it.
    painter->translate(rect.x(), rect.y());
    painter->setClipRect(clip(rect.size(), m_gutters), Qt::IntersectClip);
    if (m_rotation != 0 && !m_isTilingRotation)
        turnAbout(painter, tiled ? placementArea.center() : drawn.center(), m_rotation);
    if (tiled)
        drawTiles(painter, drawn, placementArea, text, drawPicture);
    else if (m_source.isPicture())
        drawPicture(painter, drawn);
    else if (isFitted(m_sizingMode))
        // Text is never scaled: it keeps its own size about the centre of the
        // fitted rectangle, which the alignment placed and the turn is about.
        OVWatermarkText::drawInBox(painter, text, centredOn(drawn.center(), natural));
    else
        OVWatermarkText::drawInBox(painter, text, drawn);
    painter->restore();
}

void OVWatermark::drawTiles(QPainter *painter, const QRectF &tile, const QRectF &area,
                            const QTextDocumentFragment &text, const PictureDrawer &drawPicture) const
{
    const std::optional<TileCounts> counts = tileCounts(area, tile.size(), m_rotation != 0 && !m_isTilingRotation);
    if (!counts)
        return;
    // Both bounds are inclusive: counts of 2 rows and 3 columns draw 3 by 4, or 12 tiles. With 100
    // by 50 tiles starting at (10, 20), row 1, column 2 lies at (210, 70).
    for (int row = 0; row <= counts->rows; ++row) {
        for (int column = 0; column <= counts->columns; ++column) {
            const QRectF each = tile.translated(column * tile.width(), row * tile.height());
            painter->save();
            // Turns each tile about its own centre. place() leaves out its turn of the whole grid
            // when m_isTilingRotation is set, so a tile is not turned twice.
            if (m_rotation != 0 && m_isTilingRotation)
                turnAbout(painter, each.center(), m_rotation);
            if (m_source.isPicture())
                drawPicture(painter, each);
            else
                OVWatermarkText::drawInBox(painter, text, each);
            painter->restore();
        }
    }
}

void OVWatermark::drawPicture(QPainter *painter, const QRectF &target) const
{
    painter->save();
    // Multiplies into the opacity already set: a painter at 0.5 and a watermark at 0.5 paint at
    // 0.25.
    painter->setOpacity(painter->opacity() * std::clamp(m_opacity, 0.0f, 1.0f));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_source.kind() == OVWatermarkSource::Kind::PDF) {
        const QSizeF size = m_source.pictureSize();
        painter->translate(target.topLeft());
        painter->scale(target.width() / size.width(), target.height() / size.height());
        m_source.pdfPage()->drawWithBox(painter, PDFDisplayBox::Crop);
    } else {
        // Image rows run top down.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // With y up, the origin moves to the upper edge and y is flipped: for a target at y 100
        // and 50 high, the first row starts at 150 and the last ends at 100.
        painter->translate(target.left(), target.top() + target.height());
        painter->scale(1, -1);
        painter->drawImage(QRectF(QPointF(0, 0), target.size()), m_source.imageValue());
    }
    painter->restore();
}
