/*
 * Renders a sheet side in two ways: straight onto a QPainter for the screen, and as composer items
 * for written files. Both walk the same slots, pass over those with a filler or no page, clip to
 * the slot's bounds, apply its page transform and the print offset, and put the marks last. A
 * change to one path has to be matched in the other, or the file will differ from the screen.
 */
#include "imposition/OVPDFSheetSide.h"

#include "model/pages/OVOutputRecorder.h"
#include "model/pages/OVPrinterMarksContentStream.h"
#include "model/pages/OVPrinterMarksPainter.h"
#include "platform/pdf/PDFAnnotationDrawing.h"
#include "platform/pdf/PDFComposerPageItem.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// The side is page 0 of the blank source. Slots, marks and print offset start out empty and are
// filled in afterwards.
OVPDFSheetSide::OVPDFSheetSide(std::shared_ptr<PDFSource> blankSource, unsigned rows, unsigned columns,
                               bool backSide, unsigned sheetIndexInSignature)
    : OVPDFPage(std::move(blankSource), 0), m_rows(rows), m_columns(columns), m_backSide(backSide),
      m_sheetIndexInSignature(sheetIndexInSignature)
{
}

// Compares addresses, not contents, so an equal copy of the page is not found. The pointer
// returned leads into m_slots and must not be used after that list has been changed.
const OVSheetSideSlot *OVPDFSheetSide::slotForPage(const OVPDFPage &page) const
{
    const auto found = std::find_if(m_slots.begin(), m_slots.end(),
                                    [&page](const OVSheetSideSlot &slot) { return slot.page.get() == &page; });
    return found == m_slots.end() ? nullptr : &*found;
}

void OVPDFSheetSide::drawSlots(QPainter *painter, const ContentPainterFor &contentFor) const
{
    painter->save();
    painter->translate(m_printOffset);
    for (const OVSheetSideSlot &slot : m_slots) {
        if (slot.showsFiller || !slot.page)
            continue;
        const OVPDFPage &page = *slot.page;
        painter->save();
        // The clip is set before the page's transform because the bounds are in the side's space;
        // after it they would be scaled and moved along with the page.
        painter->setClipRect(slot.bounds, Qt::IntersectClip);
        // The slot places the page's user space; its drawing starts in page
        // space of the box it is drawn with.
        painter->setTransform(page.transformForBox(page.effectiveDisplayBox()).inverted() * slot.pageTransform, true);
        page.drawAll(painter, OVPageDrawingTarget::Screen, contentFor(page));
        painter->restore();
    }
    // Each slot's restore has lifted its clip by now, so marks can reach outside the slots, while
    // the outer save still holds the print offset for them.
    OVPrinterMarksPainter::paint(painter, m_marks);
    painter->restore();
}

std::vector<std::shared_ptr<PDFComposerItem>> OVPDFSheetSide::outputItemsBelowContent() const
{
    std::vector<std::shared_ptr<PDFComposerItem>> items = OVPDFPage::outputItemsBelowContent();
    for (const OVSheetSideSlot &slot : m_slots) {
        if (slot.showsFiller || !slot.page)
            continue;
        PDFComposerGroupItem::Style style;
        style.clip.addRect(slot.bounds.translated(m_printOffset));
        // Qt applies the left factor first: the page is placed in its slot, then moved by the
        // offset. The clip above carries the same offset, so the two stay together.
        style.transform = slot.pageTransform * QTransform::fromTranslate(m_printOffset.x(), m_printOffset.y());
        items.push_back(std::make_shared<PDFComposerGroupItem>(masterPageItems(*slot.page), style));
    }
    return items;
}

// The master page as the file writes it on a page of its own, in its user
// space: what it lays under its content, the content placed as it places
// it, its annotations drawn (a sheet carries none of its own), what it lays
// over.
PDFComposerGroupItem::Items OVPDFSheetSide::masterPageItems(const OVPDFPage &page)
{
    PDFComposerGroupItem::Items items = page.outputItemsBelowContent();
    const PDFContentPlacement placement = page.outputContentPlacement();
    std::shared_ptr<PDFComposerItem> content =
        std::make_shared<PDFComposerPageItem>(page.source(), page.sourcePageIndex(), placement.transform);
    if (placement.clip) {
        PDFComposerGroupItem::Style clipped;
        // Mapped as a polygon, so a placement that rotates the page keeps the clip's true outline
        // instead of its bounding rectangle.
        clipped.clip.addPolygon(placement.transform.map(QPolygonF(*placement.clip)));
        clipped.clip.closeSubpath();
        content = std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{content}, clipped);
    }
    items.push_back(content);
    const PDFDisplayBox box = page.effectiveDisplayBox();
    // Annotations are drawn in the page space of the box, whereas the other items here are in user
    // space, hence the inverse.
    const QTransform toUserSpace = page.transformForBox(box).inverted();
    if (auto annotations = OVOutputRecorder::recordedItem([&page, box, toUserSpace](QPainter *painter) {
            painter->setTransform(toUserSpace, true);
            PDFAnnotationDrawing::drawReadOnce(page, painter, box);
        }))
        items.push_back(annotations);
    const PDFComposerGroupItem::Items above = page.outputItemsAboveContent();
    items.insert(items.end(), above.begin(), above.end());
    return items;
}

std::vector<std::shared_ptr<PDFComposerItem>> OVPDFSheetSide::outputItemsAboveContent() const
{
    std::vector<std::shared_ptr<PDFComposerItem>> items = OVPDFPage::outputItemsAboveContent();
    // Without marks no group is added.
    if (m_marks.empty())
        return items;
    PDFComposerGroupItem::Style style;
    style.transform = QTransform::fromTranslate(m_printOffset.x(), m_printOffset.y());
    items.push_back(std::make_shared<PDFComposerGroupItem>(
        PDFComposerGroupItem::Items{OVPrinterMarksContentStream::layer(m_marks)}, style));
    return items;
}
