/*
 * Shows a page held in the shape's own document, on screen through a QPainter and in a written PDF
 * through composer items. Both routes build on pageTransform(), so a change there moves them
 * together. pdfPage() dereferences m_document without a check, so the helpers here return an empty
 * document instead of null, and a missing page appears as a null pdfPage() that callers test for.
 */
#include "OVPDFPageShape.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QPainter>

#include <algorithm>

namespace {

// Inserts a copy, so the page passed in is not itself handed to the new document. A null page
// gives a document without pages.
std::shared_ptr<PDFDocument> documentHolding(const std::shared_ptr<PDFPage> &page)
{
    auto document = std::make_shared<PDFDocument>();
    if (page)
        document->insertPageAtIndex(page->copy(), 0);
    return document;
}

std::shared_ptr<PDFDocument> documentFromData(const QByteArray &data)
{
    std::shared_ptr<PDFDocument> document = PDFDocument::makeWithData(data);
    return document ? document : std::make_shared<PDFDocument>();
}

} // namespace

OVPDFPageShape::OVPDFPageShape() : OVPDFPageShape(nullptr, QRectF(0, 0, 10, 10), nullptr) {}

OVPDFPageShape::OVPDFPageShape(OVShapeOwner *page, const QRectF &bounds, const std::shared_ptr<PDFPage> &pdfPage)
    : OVShape(page, bounds),
      m_document(pdfPage ? documentFromData(pdfPage->dataRepresentation()) : std::make_shared<PDFDocument>())
{
    setStrokeStyle(NoStroke);
}

OVPDFPageShape::~OVPDFPageShape() = default;

std::shared_ptr<OVShape> OVPDFPageShape::copy() const
{
    auto copy = copyAs<OVPDFPageShape>(nullptr);
    copy->m_document = documentHolding(pdfPage());
    copy->m_displayBox = m_displayBox;
    return copy;
}

QStringList OVPDFPageShape::archiveClassNames() const
{
    return {QStringLiteral("OVPDFPageShape"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVPDFPageShape::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    const auto placed = pdfPage();
    coder.encodeDataForKey(placed ? placed->dataRepresentation() : QByteArray(), QStringLiteral("pdfPage"));
    coder.encodeIntForKey(int(m_displayBox), QStringLiteral("displayBox"));
}

void OVPDFPageShape::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    m_document = documentFromData(coder.decodeDataForKey(QStringLiteral("pdfPage")));
    // Clamping keeps a damaged number within the five boxes: -1 becomes 0 and 9 becomes 4.
    m_displayBox = PDFDisplayBox(std::clamp(coder.decodeIntForKey(QStringLiteral("displayBox")), 0, 4));
}

std::shared_ptr<PDFPage> OVPDFPageShape::pdfPage() const
{
    return m_document->pageCount() > 0 ? m_document->pageAtIndex(0) : nullptr;
}

QTransform OVPDFPageShape::pageTransform() const
{
    const auto placed = pdfPage();
    if (!placed)
        return currentTransform();
    const QSizeF boxSize = placed->sizeForBox(m_displayBox);
    const QRectF frame = bounds();
    // A box without width or height keeps a scale of 1 on that axis, which avoids a division by
    // zero.
    const double sx = boxSize.width() > 0 ? frame.width() / boxSize.width() : 1;
    const double sy = boxSize.height() > 0 ? frame.height() / boxSize.height() : 1;
    // The leftmost factor applies first: scale, move to the frame's origin, then turn. A 600 by
    // 800 box in the frame (50, 100, 300, 200) scales by 0.5 and 0.25, so its far corner (600,
    // 800) goes to (300, 200) and then, before the turn, to (350, 300).
    return QTransform::fromScale(sx, sy) * QTransform::fromTranslate(frame.x(), frame.y()) * currentTransform();
}

void OVPDFPageShape::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    drawWithBoxPlacingPages(painter, box, {});
}

// The box asked for is ignored, because the shape shows its own m_displayBox whichever box the
// host page is drawn with.
void OVPDFPageShape::drawWithBoxPlacingPages(QPainter *painter, PDFDisplayBox,
                                             const OVPlacedPagePainter &drawPage) const
{
    if (const auto placed = pdfPage()) {
        painter->save();
        painter->setTransform(pageTransform(), true);
        if (drawPage)
            drawPage(painter, *placed, m_displayBox);
        else
            placed->drawWithBox(painter, m_displayBox);
        // Restored before the border is drawn, or the page's stretching would distort it too.
        painter->restore();
    }
    drawStrokeAndFill(painter);
}

std::shared_ptr<PDFComposerItem> OVPDFPageShape::outputItem() const
{
    const auto placed = pdfPage();
    if (!placed)
        return nullptr;
    // The form XObject is in the placed page's user space; the box's own
    // transform takes it to the page space drawWithBox uses. The clip turns
    // with the shape.
    QPainterPath box;
    box.addRect(placed->boundsForBox(m_displayBox));
    const QTransform transform = placed->transformForBox(m_displayBox) * pageTransform();
    PDFComposerGroupItem::Style style;
    // Mapping a path keeps the turned corners, where mapping a rectangle would give the upright
    // one around them.
    style.clip = transform.map(box);
    return std::make_shared<PDFComposerGroupItem>(
        PDFComposerGroupItem::Items{
            std::make_shared<PDFComposerPageItem>(placed->source(), placed->sourcePageIndex(), transform)},
        style);
}

std::vector<OVOutputFragment> OVPDFPageShape::outputFragmentsWithBox(PDFDisplayBox) const
{
    std::vector<OVOutputFragment> fragments;
    if (auto page = outputItem())
        fragments.push_back({nullptr, std::move(page)});
    const std::vector<OVOutputFragment> border = strokeAndFillOutputFragments();
    fragments.insert(fragments.end(), border.begin(), border.end());
    return fragments;
}
