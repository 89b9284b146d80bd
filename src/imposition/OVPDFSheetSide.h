#pragma once

#include "imposition/OVSheetSideSlot.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPrinterMarkElements.h"
#include "platform/pdf/PDFComposerGroupItem.h"

#include <QList>

#include <functional>

// One printed side of a sheet: a blank page of the sheet's size carrying a
// grid of slots, each showing a master page.
class OVPDFSheetSide : public OVPDFPage
{
public:
    OVPDFSheetSide(std::shared_ptr<PDFSource> blankSource, unsigned rows, unsigned columns, bool backSide,
                   unsigned sheetIndexInSignature);

    unsigned rows() const { return m_rows; }
    unsigned columns() const { return m_columns; }
    bool isBackSide() const { return m_backSide; }
    unsigned sheetIndexInSignature() const { return m_sheetIndexInSignature; }

    const QList<OVSheetSideSlot> &sheetSlots() const { return m_slots; }
    QList<OVSheetSideSlot> &sheetSlots() { return m_slots; }
    void addSlot(const OVSheetSideSlot &slot) { m_slots.append(slot); }
    // The first slot showing that very page; null when none does.
    const OVSheetSideSlot *slotForPage(const OVPDFPage &page) const;

    // The side's printer's marks, in its user space, drawn over the slots.
    const OVPrinterMarkElements &marks() const { return m_marks; }
    void setMarks(OVPrinterMarkElements marks) { m_marks = std::move(marks); }
    // How far the printer is told to move the side: its slots and marks.
    QPointF printOffset() const { return m_printOffset; }
    void setPrintOffset(const QPointF &offset) { m_printOffset = offset; }

    // The screen: every slot's master page through all its layers, under
    // the slot's transform and clipped to the slot, the painter in the side's
    // page space. contentFor gives the screen's drawing of a page's content,
    // so that renderings are kept per master page, not per side.
    using ContentPainterFor = std::function<ContentPainter(const OVPDFPage &)>;
    void drawSlots(QPainter *painter, const ContentPainterFor &contentFor) const;

    // Written files: every slot's master page as a clipped group of vectors,
    // with the shapes, annotations and watermarks the page shows, over what
    // the side itself lays under its content; the marks over all.
    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsBelowContent() const override;
    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsAboveContent() const override;

private:
    static PDFComposerGroupItem::Items masterPageItems(const OVPDFPage &page);

    unsigned m_rows;
    unsigned m_columns;
    bool m_backSide;
    unsigned m_sheetIndexInSignature;
    QList<OVSheetSideSlot> m_slots;
    OVPrinterMarkElements m_marks;
    QPointF m_printOffset;
};
