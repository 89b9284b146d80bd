// The page's drawing: its layers in order, the geometry they are drawn in,
// and the same layers as vectors for written PDFs.

#include "OVPDFPage.h"

#include "OVGridPainter.h"
#include "OVOutputRecorder.h"
#include "OVPDFDocument.h"
#include "OVPageBorderSettings.h"
#include "OVPageLabelPlacement.h"
#include "OVPageObject.h"
#include "OVPrinterMarks.h"
#include "OVPrinterMarksContentStream.h"
#include "OVPrinterMarksPainter.h"
#include "OVPrinterMarksSettings.h"
#include "PDFOrvelDocumentServices.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFBitmapWriter.h"

#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// At 90 and 270 the displayed page swaps its axes, so the page's own width runs vertically; the
// mirroring in drawingTransformForBox depends on this.
bool isQuarterTurned(int rotation)
{
    return rotation == 90 || rotation == 270;
}

// The area starts at the origin because layers are painted in page space of the box, where the
// box's own offset in the media box has already been taken out.
QRectF pageArea(const PDFPageGeometry &frame, PDFDisplayBox box)
{
    return QRectF(QPointF(0, 0), frame.sizeForBox(box));
}

} // namespace

// The flag alone is not enough: the media box must also differ in size from the original. Only
// sizes are compared, so a media box that was merely moved leaves the content unscaled.
bool OVPDFPage::scalesContent() const
{
    return m_scalesToCurrentMediaBox
           && boundsForBox(PDFDisplayBox::Media).size() != originalBoundsForBox(PDFDisplayBox::Media).size();
}

PDFPageGeometry OVPDFPage::currentGeometry() const
{
    PDFPageGeometry geometry;
    geometry.setRotation(rotation());
    for (PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed, PDFDisplayBox::Trim,
                              PDFDisplayBox::Art})
        geometry.setBoundsForBox(boundsForBox(box), box);
    return geometry;
}

PDFPageGeometry OVPDFPage::contentFrame(PDFDisplayBox box) const
{
    // Old content keeps the layout of the media box it was made for; the
    // drawing transform scales that to the current one. The page itself is
    // left as it is.
    PDFPageGeometry frame = currentGeometry();
    if (scalesContent()) {
        const QRectF original = originalBoundsForBox(PDFDisplayBox::Media);
        // The requested box takes the original media bounds too, so pageArea for it covers the
        // whole old page. The remaining boxes keep their current bounds.
        frame.setBoundsForBox(original, PDFDisplayBox::Media);
        if (box != PDFDisplayBox::Media)
            frame.setBoundsForBox(original, box);
    }
    return frame;
}

// Where the scaled content starts inside the box, in displayed (rotated) coordinates. Without
// scaling, without the proportionate setting or with an alignment outside 0 to 2 the offset is
// zero.
QPointF OVPDFPage::proportionateScalingOffsetForBox(PDFDisplayBox box) const
{
    if (!scalesContent() || !m_scalesProportionately)
        return {};
    const QSizeF media = boundsForBox(PDFDisplayBox::Media).size();
    const QSizeF original = originalBoundsForBox(PDFDisplayBox::Media).size();
    const QSizeF factors = scale();
    const double mw = media.width(), mh = media.height();
    // The space left over is media minus scaled original. With media 612 x 792, original 300 x 400
    // and factors of 1.5, sw is 450 and sh is 600, which leaves 162 across and 192 up the
    // unrotated page.
    const double sw = original.width() * factors.width(), sh = original.height() * factors.height();
    const int alignment = m_proportionateScalingAlignment;
    // The alignment indexes the three-element arrays below, so this check has to come before them.
    if (alignment < 0 || alignment > 2)
        return {};
    QPointF base;
    QPointF boxTerm;
    const QRectF b = boundsForBox(box);
    // Each rotation places the content at the same corner of the unrotated page for a given
    // alignment. With 162 and 192 left over, alignment 0 gives (0, 0) unrotated, (0, 162) at 90,
    // (162, 192) at 180 and (192, 0) at 270; alignment 1 halves both.
    switch (rotation()) {
    case 90:
        base = std::array{QPointF(0, mw - sw), QPointF((mh - sh) / 2, (mw - sw) / 2), QPointF(mh - sh, 0)}[alignment];
        // The corner of the box in the displayed media box: user y runs along x here, and user x
        // runs backwards along y. A box at (10, 20) that is 400 wide in a 612 wide media box gives
        // (20, 202).
        boxTerm = QPointF(b.y(), mw - (b.x() + b.width()));
        break;
    case 180:
        base = std::array{QPointF(mw - sw, mh - sh), QPointF((mw - sw) / 2, (mh - sh) / 2), QPointF(0, 0)}[alignment];
        boxTerm = QPointF(mw - (b.x() + b.width()), mh - (b.y() + b.height()));
        break;
    case 270:
        base = std::array{QPointF(mh - sh, 0), QPointF((mh - sh) / 2, (mw - sw) / 2), QPointF(0, mw - sw)}[alignment];
        boxTerm = QPointF(mh - (b.y() + b.height()), b.x());
        break;
    default:
        base = std::array{QPointF(0, 0), QPointF((mw - sw) / 2, (mh - sh) / 2), QPointF(mw - sw, mh - sh)}[alignment];
        boxTerm = b.topLeft();
        break;
    }
    // The base offset is measured from the media box, so for another box its corner is subtracted.
    // Unrotated, a centred offset of (81, 96) becomes (71, 76) for a box at (10, 20).
    return box == PDFDisplayBox::Media ? base : base - boxTerm;
}

// Maps the content frame's page space to the current page space of the box. QTransform puts each
// later call in front of the earlier ones, so a point is scaled first, then offset, and mirrored
// last.
QTransform OVPDFPage::drawingTransformForBox(PDFDisplayBox box) const
{
    QTransform transform;
    const PDFOrvelDocumentServices *documentServices = services();
    if (documentServices && documentServices->mirrorPrint()) {
        // The unrotated width serves both cases, as mirroring follows the page's own x axis, which
        // is vertical on a quarter-turned page. With a width of 612, x = 100 lands at 512; without
        // the translation the page would flip out of view.
        const double width = boundsForBox(box).width();
        if (isQuarterTurned(rotation())) {
            transform.translate(0, width);
            transform.scale(1, -1);
        } else {
            transform.translate(width, 0);
            transform.scale(-1, 1);
        }
    }
    if (scalesContent()) {
        transform.translate(proportionateScalingOffsetForBox(box).x(), proportionateScalingOffsetForBox(box).y());
        const QSizeF factors = scale();
        transform.scale(factors.width(), factors.height());
    }
    return transform;
}

QTransform OVPDFPage::objectsTransform() const
{
    const PDFDisplayBox box = effectiveDisplayBox();
    // In a QTransform product the left factor applies first: user space to the frame's page space,
    // then scaling and mirroring.
    return contentFrame(box).transformForBox(box) * drawingTransformForBox(box);
}

bool OVPDFPage::hasContentTransform() const
{
    // Scaling counts even if the drawing transform comes out as identity, because the content is
    // then still laid out in the original media box.
    return scalesContent() || !drawingTransformForBox(effectiveDisplayBox()).isIdentity();
}

void OVPDFPage::clipDrawingToEffectivePageBounds(QPainter *painter) const
{
    // The clip is in current page coordinates, so drawAll sets it before it applies the drawing
    // transform. Intersecting keeps whatever clip the caller has already set.
    painter->setClipRect(QRectF(QPointF(0, 0), sizeForBox(effectiveDisplayBox())), Qt::IntersectClip);
}

void OVPDFPage::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    const OVPDFDocument *document = orvelDocument();
    // With the document's own drawing switched off, the plain page is drawn in its media box;
    // otherwise all layers are drawn for output, which leaves out the grid.
    if (document && document->doNotDrawPDFOrvelObjects())
        drawToPDFOrvelDocument(painter);
    else
        drawAll(painter, OVPageDrawingTarget::Output);
}

void OVPDFPage::drawToPDFOrvelDocument(QPainter *painter) const
{
    // The qualified call is needed: an unqualified one would reach the override above, which calls
    // this method again, without end.
    PDFPage::drawWithBox(painter, PDFDisplayBox::Media);
}

void OVPDFPage::drawAll(QPainter *painter, OVPageDrawingTarget target, const ContentPainter &content,
                        const OVPlacedPagePainter &placedPages) const
{
    const PDFDisplayBox box = effectiveDisplayBox();
    // A target paints the content its own way only where the kit would
    // place it.
    const bool targetPaintsContent = content && !hasContentTransform();
    painter->save();
    clipDrawingToEffectivePageBounds(painter);
    painter->setTransform(drawingTransformForBox(box), true);
    for (const OVPageLayer &layer : drawingLayers(target, placedPages)) {
        // Layers change the painter freely: paintPaper leaves its composition mode set and
        // paintGrid its transform. Saving around each one keeps that from the next layer.
        painter->save();
        // The Content layer carries an empty paint function, so it must be told apart here and
        // drawn by the target or by drawContentLayer.
        if (layer.kind != OVPageLayerKind::Content)
            layer.paint(painter);
        else if (targetPaintsContent)
            content(painter, box);
        else
            drawContentLayer(painter);
        painter->restore();
    }
    painter->restore();
}

std::vector<OVPageLayer> OVPDFPage::drawingLayers(OVPageDrawingTarget target,
                                                 const OVPlacedPagePainter &placedPages) const
{
    const PDFDisplayBox box = effectiveDisplayBox();
    return layersInFrame(target, contentFrame(box), box, placedPages);
}

// Builds the list from bottom to top; list order is painting order. The closures copy the frame,
// box and placed-pages painter but hold the page and its services by pointer, so both must outlive
// the list. Every path adds exactly one Content layer, which outputItems relies on to split the
// list.
std::vector<OVPageLayer> OVPDFPage::layersInFrame(OVPageDrawingTarget target, const PDFPageGeometry &frame,
                                                  PDFDisplayBox box, const OVPlacedPagePainter &placedPages) const
{
    std::vector<OVPageLayer> layers;
    const OVPDFDocument *document = orvelDocument();
    PDFOrvelDocumentServices *documentServices = services();
    if (document && document->doNotDrawPDFOrvelObjects())
        return {{OVPageLayerKind::Content, {}}};
    // Without services there is no paper, watermark, grid, border, label or mark to ask for, so
    // only content and objects remain.
    if (!documentServices) {
        layers.push_back({OVPageLayerKind::Content, {}});
        if (!m_pageObjects.isEmpty())
            layers.push_back({OVPageLayerKind::Objects, [=, this](QPainter *p) { paintObjects(p, frame, box, placedPages); }});
        return layers;
    }
    const int index = rawIndexInDocument();
    const int total = document ? document->pageCount() : 0;
    const QRectF area = pageArea(frame, box);
    auto watermarks = [=](OVWatermarkDrawOrder order) {
        return [=](QPainter *p) { documentServices->drawWatermarksInRect(p, area, index, total, order); };
    };
    // Paper goes first since it covers everything below it. It is skipped only if a bitmap export
    // is running and that export wants a transparent background; either condition alone keeps it.
    if (!(documentServices->exportingBitmaps() && documentServices->exportBitmapTransparentBackground())) {
        const QColor paper = documentServices->paperColor();
        layers.push_back({OVPageLayerKind::Paper, [=, this](QPainter *p) { paintPaper(p, paper, frame, box); }});
    }
    layers.push_back({OVPageLayerKind::WatermarksUnderContent, watermarks(OVWatermarkDrawOrder::UnderContent)});
    layers.push_back({OVPageLayerKind::Content, {}});
    layers.push_back({OVPageLayerKind::WatermarksOverContent, watermarks(OVWatermarkDrawOrder::OverContent)});
    const OVGridSettings grid = documentServices->gridSettings();
    auto paintGridLayer = [=, this](QPainter *p) { paintGrid(p, frame, box); };
    // Whether and where the grid appears is settled here, while paintGrid reads the settings again
    // when it paints.
    const bool showsGrid = grid.showGrid && target == OVPageDrawingTarget::Screen;
    if (showsGrid && !grid.gridOnTop)
        layers.push_back({OVPageLayerKind::GridUnderObjects, paintGridLayer});
    // The Objects layer also paints the page frame and the label, so it is needed for a page
    // without objects if either of them is wanted.
    const bool framesPage =
        documentServices->imposedPageFrame() || documentServices->pageBorderSettings().drawsPageBorders;
    if (!m_pageObjects.isEmpty() || framesPage
        || documentServices->pageLabelSettings().pageLabelMode != OVPageLabelSettings::None)
        layers.push_back({OVPageLayerKind::Objects, [=, this](QPainter *p) { paintObjects(p, frame, box, placedPages); }});
    if (showsGrid && grid.gridOnTop)
        layers.push_back({OVPageLayerKind::GridOverObjects, paintGridLayer});
    // Printer's marks belong to the single page, so they are added only while the imposition mode
    // is 0. Their elements are computed now and copied into the closure.
    if (documentServices->impositionMode() == 0 && documentServices->printerMarksSettings().drawsAny()) {
        const OVPrinterMarkElements marks = printerMarkElements(*documentServices);
        layers.push_back({OVPageLayerKind::PrintersMarks, [=](QPainter *p) {
                              p->setTransform(frame.transformForBox(box), true);
                              OVPrinterMarksPainter::paint(p, marks);
                          }});
    }
    return layers;
}

void OVPDFPage::paintPaper(QPainter *painter, const QColor &color, const PDFPageGeometry &frame,
                           PDFDisplayBox box) const
{
    // Source mode replaces what is underneath, alpha included, so a translucent paper colour is
    // stored as it is and not blended. The mode is not reset here; the save and restore in drawAll
    // does that.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(pageArea(frame, box), color);
}

void OVPDFPage::drawContentLayer(QPainter *painter) const
{
    const PDFDisplayBox box = effectiveDisplayBox();
    // Unscaled content is left to the base class. Mirroring still takes effect, as drawAll has
    // already put the drawing transform on the painter.
    if (!scalesContent()) {
        PDFPage::drawWithBox(painter, box);
        return;
    }
    // The content and annotations laid out in the original media box.
    const PDFPageGeometry frame = contentFrame(box);
    painter->save();
    // Clipping comes before the switch to user space, because pageArea is in page space. It keeps
    // content outside the original media box from showing up in a larger current one.
    painter->setClipRect(pageArea(frame, box), Qt::IntersectClip);
    painter->setTransform(frame.transformForBox(box), true);
    drawContent(painter);
    if (displaysAnnotations()) {
        // Annotations draw in page space of the box as it now stands.
        painter->setTransform(transformForBox(box).inverted(), true);
        for (const auto &annotation : annotations()) {
            if (annotation->shouldDisplay())
                annotation->drawWithBox(painter, box);
        }
    }
    painter->restore();
}

// Reads the services without a check: layersInFrame lists the grid only if there are services.
void OVPDFPage::paintGrid(QPainter *painter, const PDFPageGeometry &frame, PDFDisplayBox box) const
{
    painter->setTransform(frame.transformForBox(box), true);
    OVPaintGrid(painter, services()->gridSettings(), frame.boundsForBox(PDFDisplayBox::Media).size());
}

// Paints the page frame, then the objects in list order, then the label, so the label ends up on
// top. The frame must come before the transform is set, since it is drawn in page space while
// objects and label use user space.
void OVPDFPage::paintObjects(QPainter *painter, const PDFPageGeometry &frame, PDFDisplayBox box,
                             const OVPlacedPagePainter &placedPages) const
{
    const PDFOrvelDocumentServices *documentServices = services();
    // The list built without services has an Objects layer too, so they may be null here.
    if (documentServices)
        paintPageFrame(painter, frame, box);
    painter->setTransform(frame.transformForBox(box), true);
    for (const auto &object : m_pageObjects) {
        painter->save();
        object->drawWithBoxPlacingPages(painter, box, placedPages);
        painter->restore();
    }
    if (documentServices && documentServices->pageLabelSettings().pageLabelMode != OVPageLabelSettings::None)
        paintPageLabel(painter, frame);
}

void OVPDFPage::paintPageFrame(QPainter *painter, const PDFPageGeometry &frame, PDFDisplayBox box) const
{
    const PDFOrvelDocumentServices *documentServices = services();
    // An imposed frame takes precedence and is drawn without looking at drawsPageBorders. The
    // caller must have made sure that there are services.
    std::optional<OVPageBorderSettings> border = documentServices->imposedPageFrame();
    if (!border) {
        border = documentServices->pageBorderSettings();
        if (!border->drawsPageBorders)
            return;
    }
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle, so where that meets the clip of drawAll only the inner
    // half shows: a border 2 wide leaves 1. Width 0 is Qt's cosmetic pen, one device pixel at any
    // scale.
    painter->setPen(QPen(border->pageBorderColor, border->pageBorderWidth));
    painter->drawRect(pageArea(frame, box));
    painter->restore();
}

// Expects the painter in user space, with y running up, and services to be present. A page with an
// empty label gets neither text nor backing.
void OVPDFPage::paintPageLabel(QPainter *painter, const PDFPageGeometry &frame) const
{
    const QString text = label();
    if (text.isEmpty())
        return;
    const PDFOrvelDocumentServices *documentServices = services();
    const OVPageLabelSettings settings = documentServices->pageLabelSettings();
    QFont font = settings.pageLabelFontName.isEmpty() ? QGuiApplication::font() : QFont(settings.pageLabelFontName);
    // A size of zero or less falls back to 12 points, as Qt does not accept such sizes.
    font.setPointSizeF(settings.pageLabelFontSize > 0 ? settings.pageLabelFontSize : 12.0);
    // Fonts are sized for the device's resolution; the page measures in
    // points.
    const double toPoints = 72.0 / std::max(1, painter->device()->logicalDpiY());
    const QFontMetricsF metrics(font, painter->device());
    const QSizeF size = QSizeF(metrics.horizontalAdvance(text), metrics.height()) * toPoints;
    // The side is chosen from the page's place in the arrangement, or from its raw index if it has
    // none there. Positions count from 0, so the first page passes true.
    int position = documentServices->arrangedIndexOfPage(*this);
    if (position < 0)
        position = rawIndexInDocument();
    const QPointF origin =
        OVPageLabelOrigin(settings, size, frame.boundsForBox(documentServices->displayBox()),
                          frame.boundsForBox(PDFDisplayBox::Media), position % 2 == 0);
    painter->save();
    const QRectF backing = QRectF(origin, size).adjusted(-1, -1, 1, 1);
    // The opacity applies to the white backing only, which reaches 1 point beyond the text on each
    // side; the text stays solid black. The clamp is needed because QColor rejects components
    // outside 0 to 1.
    painter->fillRect(backing, QColor::fromRgbF(1, 1, 1, std::clamp(settings.pageLabelOpacity, 0.0f, 1.0f)));
    // Text runs with y down: flip about the label's top edge.
    painter->translate(origin.x(), origin.y() + size.height());
    // From here on one unit is a device unit again, the one the font is measured in. The text
    // rectangle is therefore divided by the same factor: 15 points at 0.75 gives back 20.
    painter->scale(toPoints, -toPoints);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(QRectF(QPointF(0, 0), size / toPoints), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
    painter->restore();
}

// Outlines the services' display box in user space, using the current geometry and not the content
// frame. Unlike paintPageFrame it neither checks drawsPageBorders nor considers an imposed frame.
void OVPDFPage::drawPageBorders(QPainter *painter) const
{
    const PDFOrvelDocumentServices *documentServices = services();
    if (!documentServices)
        return;
    const PDFDisplayBox box = documentServices->displayBox();
    const OVPageBorderSettings border = documentServices->pageBorderSettings();
    painter->save();
    // Without antialiasing the straight edges stay sharp and do not smear over two pixel rows.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(border.pageBorderColor, border.pageBorderWidth));
    painter->setTransform(transformForBox(box), true);
    painter->drawRect(boundsForBox(box));
    painter->restore();
}

std::vector<std::shared_ptr<PDFComposerItem>> OVPDFPage::outputItemsBelowContent() const
{
    return outputItems(false);
}

std::vector<std::shared_ptr<PDFComposerItem>> OVPDFPage::outputItemsAboveContent() const
{
    return outputItems(true);
}

// Guards the written output: outputItems and its helpers use the services without checking them
// again.
bool OVPDFPage::writesLayers() const
{
    const OVPDFDocument *document = orvelDocument();
    return services() && !(document && document->doNotDrawPDFOrvelObjects());
}

// Written layers follow the box of the editing view, unless that view shows the imposed document
// or there are no services; then the box is the one used for drawing.
PDFDisplayBox OVPDFPage::outputDisplayBox() const
{
    const PDFOrvelDocumentServices *documentServices = services();
    if (!documentServices || documentServices->editingViewShowsImposedDocument())
        return effectiveDisplayBox();
    return documentServices->editingViewDisplayBox();
}

PDFContentPlacement OVPDFPage::outputContentPlacement() const
{
    // An empty placement is right for untransformed content: frame and page agree then, and the
    // product below would cancel to identity.
    if (!writesLayers() || !hasContentTransform())
        return {};
    // Content space into the content frame's page space of the box, through
    // the drawing transform, back into the page's current user space.
    const PDFDisplayBox box = outputDisplayBox();
    const PDFPageGeometry frame = contentFrame(box);
    PDFContentPlacement placement;
    placement.transform =
        frame.transformForBox(box) * drawingTransformForBox(box) * transformForBox(box).inverted();
    if (scalesContent())
        placement.clip = frame.boundsForBox(box);
    return placement;
}

std::vector<std::shared_ptr<PDFComposerItem>> OVPDFPage::outputItems(bool aboveContent) const
{
    if (!writesLayers())
        return {};
    const PDFOrvelDocumentServices *documentServices = services();
    // The layers as drawAll paints them: in the content frame, through the
    // drawing transform, from page space of the box into the user space.
    const PDFDisplayBox box = outputDisplayBox();
    const PDFPageGeometry frame = contentFrame(box);
    const QTransform toUserSpace = drawingTransformForBox(box) * transformForBox(box).inverted();
    const std::vector<OVPageLayer> layers = layersInFrame(OVPageDrawingTarget::Output, frame, box);
    // The search succeeds because layersInFrame adds a Content layer on every path; without one,
    // the step past it below would leave the list.
    const auto content = std::find_if(layers.begin(), layers.end(),
                                      [](const OVPageLayer &layer) { return layer.kind == OVPageLayerKind::Content; });
    // What the layers paint is recorded now: the file may be written on
    // another thread, after the page has changed.
    OVOutputRecorder recorder(boundsForBox(PDFDisplayBox::Media));
    const auto addAll = [&](const std::vector<OVOutputFragment> &fragments) {
        for (const OVOutputFragment &fragment : fragments)
            recorder.add(fragment, toUserSpace);
    };
    // For Paper, WatermarksUnderContent, Content, WatermarksOverContent, Objects, the false case
    // records the first two and the true case the last two. Content itself is written separately
    // and belongs to neither.
    for (auto layer = aboveContent ? content + 1 : layers.begin(); layer != (aboveContent ? layers.end() : content);
         ++layer) {
        switch (layer->kind) {
        case OVPageLayerKind::Paper:
            // White paper is what every reader shows under a page anyway.
            if (documentServices->paperColor().rgba() != qRgb(255, 255, 255))
                recorder.add({layer->paint, nullptr}, toUserSpace);
            break;
        case OVPageLayerKind::WatermarksUnderContent:
            addAll(watermarkOutputFragments(frame, box, OVWatermarkDrawOrder::UnderContent));
            break;
        case OVPageLayerKind::WatermarksOverContent:
            addAll(watermarkOutputFragments(frame, box, OVWatermarkDrawOrder::OverContent));
            break;
        case OVPageLayerKind::Objects:
            addAll(objectsOutputFragments(frame, box));
            break;
        case OVPageLayerKind::PrintersMarks:
            // Marks go out as content operators of their own, in the device
            // colours (CMYK) they print on, in the frame's user space.
            recorder.add({nullptr, OVPrinterMarksContentStream::layer(printerMarkElements(*documentServices))},
                         frame.transformForBox(box) * toUserSpace);
            break;
        default:
            recorder.add({layer->paint, nullptr}, toUserSpace);
            break;
        }
    }
    return recorder.items();
}

std::vector<OVOutputFragment> OVPDFPage::watermarkOutputFragments(const PDFPageGeometry &frame, PDFDisplayBox box,
                                                            OVWatermarkDrawOrder order) const
{
    const OVPDFDocument *document = orvelDocument();
    // Uses the same area, page index and page count as the painted watermark layers, so that both
    // place them alike.
    return services()->watermarkOutputFragmentsInRect(pageArea(frame, box), rawIndexInDocument(),
                                                   document ? document->pageCount() : 0, order);
}

std::vector<OVOutputFragment> OVPDFPage::objectsOutputFragments(const PDFPageGeometry &frame, PDFDisplayBox box) const
{
    // As paintObjects paints them: the frame, each object in the user space
    // of the frame, the label.
    std::vector<OVOutputFragment> fragments;
    // Added even if the page has no border; paintPageFrame then returns without drawing.
    fragments.push_back({[=, this](QPainter *painter) { paintPageFrame(painter, frame, box); }, nullptr});
    const QTransform toFrame = frame.transformForBox(box);
    for (const auto &object : m_pageObjects) {
        for (const OVOutputFragment &fragment : object->outputFragmentsWithBox(box))
            fragments.push_back(OVOutputRecorder::placed(fragment, toFrame));
    }
    if (services()->pageLabelSettings().pageLabelMode != OVPageLabelSettings::None) {
        fragments.push_back({[=, this](QPainter *painter) {
                              painter->setTransform(toFrame, true);
                              paintPageLabel(painter, frame);
                          },
                          nullptr});
    }
    return fragments;
}

OVPrinterMarkElements OVPDFPage::printerMarkElements(const PDFOrvelDocumentServices &documentServices) const
{
    // Takes the boxes as they stand now, not those of the content frame, in the order bleed, trim,
    // display box.
    const OVPrinterMarks::Boxes boxes{boundsForBox(PDFDisplayBox::Bleed), boundsForBox(PDFDisplayBox::Trim),
                                      boundsForBox(documentServices.displayBox())};
    return OVPrinterMarks::marksForBoxes(boxes, documentServices.printerMarksSettings());
}

namespace {

PDFBitmapWriter bitmapWriter(const PDFOrvelDocumentServices *documentServices, float factor,
                             PDFBitmapFormat format = PDFBitmapFormat::PNG)
{
    PDFBitmapWriter writer(format);
    // A factor of 1 gives one pixel per point, and 2 gives 144 dpi, so a page 612 points wide
    // becomes 1224 pixels.
    writer.setDotsPerInch(72.0 * factor);
    // The paper is left out only when the export asks for a transparent
    // ground; the image keeps it then.
    writer.setTransparentBackground(documentServices && documentServices->exportingBitmaps()
                                    && documentServices->exportBitmapTransparentBackground());
    return writer;
}

} // namespace

QImage OVPDFPage::imageRepresentationForBoxDPIFactor(PDFDisplayBox box, float factor) const
{
    return bitmapWriter(services(), factor).imageOfPage(*this, box);
}

QByteArray OVPDFPage::bitmapRepresentationForBoxDPIFactorBitmapType(PDFDisplayBox box, float factor,
                                                                    unsigned bitmapType) const
{
    const std::optional<PDFBitmapFormat> format = bitmapFormatFromIndex(int(bitmapType));
    // An index that matches no format gives empty data, and so does a page that yields no image.
    if (!format)
        return {};
    const PDFBitmapWriter writer = bitmapWriter(services(), factor, *format);
    const QImage image = writer.imageOfPage(*this, box);
    return image.isNull() ? QByteArray() : writer.dataForImage(image);
}
