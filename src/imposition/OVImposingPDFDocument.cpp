/*
 * Lays the pages of a master document out on sheet sides and holds those sides as the pages of a
 * PDF document of its own. imposeMaster() drops the old sides, reads the sheet settings and runs
 * either the standard or the step-and-repeat layout. Both settle the orientation first, then the
 * sheet size, then the slots, and pass each side to addSide(). On the way they record which side
 * shows which master page, for the lookups at the end. replaceSlot() changes one slot of a side
 * already laid out, without a new layout.
 */
#include "imposition/OVImposingPDFDocument.h"

#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVSheetGeometry.h"
#include "imposition/OVSheetMarks.h"
#include "imposition/OVSheetSideMarks.h"
#include "imposition/OVSlotPlacement.h"
#include "imposition/OVStepRepeatLayout.h"
#include "model/pages/OVPaintedPages.h"
#include "model/shapes/OVPDFFillerPage.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

namespace {

// Rows and columns count from 1 in the flip flags' names.
bool flips(const OVImpositionTemplate &imposition, unsigned row, unsigned column)
{
    // The indexes here count from 0, so index 1 is the second row and flips with flipsEvenRows.
    // The tests are joined by "or": a slot matched by both its row and its column is turned once,
    // not turned back.
    return (imposition.flag(OVImpositionFlag::flipsEvenRows) && row % 2 == 1)
           || (imposition.flag(OVImpositionFlag::flipsOddRows) && row % 2 == 0)
           || (imposition.flag(OVImpositionFlag::flipsEvenColumns) && column % 2 == 1)
           || (imposition.flag(OVImpositionFlag::flipsOddColumns) && column % 2 == 0);
}

// The page's box as the page shows it (turned by its rotation) fitted and
// aligned in the slot by the slot, else the template, else the document,
// moved by creep (right and down) and turned about the slot's centre when
// flipped.
QTransform pageTransform(const OVImpositionTemplate &imposition, const OVImpositionSheetSettings &settings,
                         const OVSheetSideSlot &slot, PDFDisplayBox box)
{
    const QSizeF size = slot.page->sizeForBox(box);
    const OVImpositionSettings &own = imposition.settings;
    const int fit = OVSlotPlacement::effectiveValue(slot.contentFit, own.contentFit, settings.slotPageFit);
    const int alignment =
        OVSlotPlacement::effectiveValue(slot.alignment, own.alignmentWithinSlot, settings.slotPageAlignment);
    // A slot with a fit of its own brings its own scale, whatever that fit is. The template's
    // scale counts only when the template's fit is Manual; otherwise the document's does.
    const QPointF manualScale = slot.contentFit != 0                          ? slot.contentScaling
                                : own.contentFit == OVSlotPlacement::Manual ? own.contentScaling
                                                                              : settings.manualSlotFitScale;
    const QPointF scale = OVSlotPlacement::contentScale(fit, manualScale, slot.bounds.size(), size);
    const QPointF offset = OVSlotPlacement::drawingOffset(fit, alignment, scale, slot.bounds.size(), size);
    // The factors apply from left to right: page box, scale, then position. The offset and the
    // creep are therefore in sheet units and are not scaled.
    QTransform transform = slot.page->transformForBox(box) * QTransform::fromScale(scale.x(), scale.y())
                           * QTransform::fromTranslate(slot.bounds.x() + slot.creep.width() + offset.x(),
                                                       slot.bounds.y() - slot.creep.height() + offset.y());
    // The turn comes last, so alignment and creep turn with the page: a shift of 3 to the right
    // ends as 3 to the left. In a slot of 100 by 200 at the origin, whose centre is (50, 100), the
    // point (10, 20) lands on (90, 180).
    if (slot.flipped) {
        const QPointF centre = slot.bounds.center();
        transform *= QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(180)
                     * QTransform::fromTranslate(centre.x(), centre.y());
    }
    return transform;
}

bool isEmpty(const QSizeF &size)
{
    // One side of zero or less is enough, which covers a default QSizeF of -1 by -1. Written as a
    // negation, the test also takes NaN as empty.
    return !(size.width() > 0 && size.height() > 0);
}

} // namespace

// Works from a copy of the template and shares the master's delegate. The display box has to be
// set before imposeMaster(), because the layout measures the master's pages by it.
OVImposingPDFDocument::OVImposingPDFDocument(OVPDFDocument &master, const OVImpositionTemplate &imposition,
                                             OVImposingDocumentDelegate &delegate, PDFDisplayBox displayBox)
    : m_master(master), m_template(imposition.copy()), m_delegate(delegate)
{
    setDelegate(master.delegate());
    setDisplayBox(displayBox);
    imposeMaster();
}

// Rebuilds every side from the master's present pages. The sides go first, so an empty master
// leaves a document without pages.
void OVImposingPDFDocument::imposeMaster()
{
    removeAllPages();
    // Built anew rather than overwritten, so that no page keeps the side of
    // a layout gone.
    m_sideIndexesOfPages.clear();
    m_layoutCutShort = false;
    if (m_master.pageCount() == 0)
        return;
    // Every slot needs its page's boxes: read page by page, each page would
    // have qpdf parse the whole object stream it is in, and keep it.
    m_master.readGeometryOfEveryPage();
    // Read once and passed down, so that all sides of one layout follow the same settings.
    const OVImpositionSheetSettings settings = m_delegate.impositionSheetSettings();
    const bool ownSheet = !isEmpty(m_template->settings.sheetSize);
    // Size and margins come from the same place: a template with its own sheet size also brings
    // its own margins, even when these are all 0, and the document's margins are then ignored.
    m_sheetSize = ownSheet ? m_template->settings.sheetSize : settings.sheetSize;
    m_marginsOdd = OVSheetGeometry::heldMargins(ownSheet ? m_template->settings.sheetMarginsOdd
                                                         : settings.sheetMarginsOdd);
    m_marginsEven = OVSheetGeometry::heldMargins(ownSheet ? m_template->settings.sheetMarginsEven
                                                          : settings.sheetMarginsEven);
    if (m_template->isStepAndRepeat())
        imposeStepAndRepeatLayout(settings);
    else
        imposeStandardLayout(settings);
}

// Removes from the back, so the pages still to go keep their indexes.
void OVImposingPDFDocument::removeAllPages()
{
    while (pageCount() > 0)
        removePageAtIndex(pageCount() - 1);
}

// The first page stands for all pages when the orientation and the slot size are worked out.
// Without a first page the rectangle is null.
QRectF OVImposingPDFDocument::firstPageBounds() const
{
    const std::shared_ptr<OVPDFPage> first = m_master.orvelPageAtIndex(0);
    return first ? first->effectiveBoundsForBox(displayBox()) : QRectF();
}

// The box a master page shows in its slot: its own forced box, else the
// sheets' box.
PDFDisplayBox OVImposingPDFDocument::pageBox(const OVPDFPage &page) const
{
    // Any number outside the enum's range means that nothing is forced; the range is checked
    // before the cast.
    const int forced = page.forcedDisplayBox();
    const bool hasForced = forced >= 0 && forced <= int(PDFDisplayBox::Art);
    return hasForced ? PDFDisplayBox(forced) : displayBox();
}

// Sides count from 0 here and from 1 in the margins' names: index 0 is the first side and takes
// the odd margins.
QRectF OVImposingPDFDocument::marginsOfSide(int sideIndex) const
{
    return sideIndex % 2 ? m_marginsEven : m_marginsOdd;
}

// Fills the sides signature by signature, with the same rows and columns on each side. Slots that
// get no master page receive a filler, so that layoutSlots() finds a page in every slot.
void OVImposingPDFDocument::imposeStandardLayout(const OVImpositionSheetSettings &settings)
{
    const unsigned rows = m_template->rows();
    const unsigned columns = m_template->columns();
    m_orientation = OVSheetGeometry::orientation(settings.sheetOrientation, firstPageBounds(), rows, columns);
    // Overwrites the chosen size with the size for this orientation; the slots and the blank page
    // behind each side are measured from it.
    m_sheetSize = OVSheetGeometry::sheetSize({m_sheetSize}, m_orientation);
    const unsigned pageCount = unsigned(m_master.pageCount());
    // The document's choice comes first; when it is 0, the template's suggestion is used.
    const unsigned chosen =
        settings.sheetsPerSignature ? settings.sheetsPerSignature : m_template->settings.suggestedSheetsPerSignature;
    const OVSheetGeometry::Signatures signatures =
        OVSheetGeometry::signatures(pageCount, m_template->slotCount(), chosen);
    m_sheetsPerSignature = signatures.sheetsPerSignature;
    m_signatures = signatures.count;
    // A template that reports no slots still gets one per side.
    const unsigned slotTotal = std::max(1u, m_template->slotCount());
    const unsigned sidesPerSignature = 2 * signatures.sheetsPerSignature;
    for (unsigned sideIndex = 0; sideIndex < signatures.sheetSides; ++sideIndex) {
        const unsigned signature = sideIndex / sidesPerSignature;
        // The sheet's number within its signature. With 2 sheets, and so 4 sides, per signature,
        // side 5 is in signature 1 on sheet 5 / 2 - 2 * 1 = 0, and side 7 is on sheet 1.
        const unsigned sheetIndex = sideIndex / 2 - sidesPerSignature / 2 * signature;
        auto side = makeSide(rows, columns, sideIndex % 2 == 1, sheetIndex);
        for (unsigned slotNumber = 0; slotNumber < slotTotal; ++slotNumber) {
            OVSheetSideSlot slot;
            const std::optional<unsigned> page =
                OVSheetGeometry::pageIndex(*m_template, signatures, signature, sideIndex, slotNumber, pageCount);
            if (page) {
                slot.page = m_master.orvelPageAtIndex(int(*page));
                // If a page lands on more than one side, the last one recorded is the one the
                // lookups find.
                m_sideIndexesOfPages.insert(int(*page), int(sideIndex));
            }
            // Also taken when a page index was found but the master has no page to give for it.
            if (!slot.page) {
                slot.page = makeFillerPage();
                slot.showsFiller = true;
            }
            side->addSlot(slot);
        }
        // The order matters: the display boxes are derived from the first slot's page transform,
        // which layoutSlots() sets, and addSide() makes the marks from the finished side.
        layoutSlots(*side, int(sideIndex), settings);
        applyDisplayBoxes(*side, int(sideIndex), settings.marks);
        addSide(side, settings);
    }
}

// Gives each slot its place, creep and page transform. Every slot must already hold a page, and
// m_sheetSize must already be the size for the orientation.
void OVImposingPDFDocument::layoutSlots(OVPDFSheetSide &side, int sideIndex,
                                        const OVImpositionSheetSettings &settings) const
{
    const unsigned rows = std::max(1u, side.rows());
    const unsigned columns = std::max(1u, side.columns());
    const QRectF margins = marginsOfSide(sideIndex);
    const QSizeF slotSize = OVSheetGeometry::slotSize(m_template->settings, rows, columns, m_sheetSize, margins,
                                                      firstPageBounds().size());
    for (qsizetype index = 0; index < side.sheetSlots().size(); ++index) {
        OVSheetSideSlot &slot = side.sheetSlots()[index];
        // Slots run row by row: with 4 columns, index 5 is row 1, column 1.
        slot.row = unsigned(index) / columns;
        slot.column = unsigned(index) % columns;
        // The template can add a flip but not cancel one the slot already has.
        slot.flipped = slot.flipped || flips(*m_template, slot.row, slot.column);
        slot.bounds = OVSheetGeometry::slotBounds(m_template->settings, rows, columns, slot.row, slot.column,
                                                  m_sheetSize, margins, slotSize);
        slot.creep = OVSheetGeometry::creep(*m_template, settings.creepAmount, side.sheetIndexInSignature(),
                                            slot.row, slot.column, side.isBackSide());
        // Comes last because it reads the bounds, the creep and the flip set above.
        slot.pageTransform = pageTransform(*m_template, settings, slot, pageBox(*slot.page));
    }
}

// The side's crop, bleed, trim and art boxes as the template sets them: by
// hand, as insets from the sheet's edges, or derived from the sheet's
// margins (crop), from the first slot's page less the mark insets (bleed and
// trim), and from that page's own art box (art). Each is then the side's
// box as first read.
void OVImposingPDFDocument::applyDisplayBoxes(OVPDFSheetSide &side, int sideIndex,
                                              const OVPrinterMarksSettings &marks) const
{
    const OVImpositionSettings &own = m_template->settings;
    const QRectF media = side.boundsForBox(PDFDisplayBox::Media);
    const auto inset = [&media](const QRectF &insets) {
        // The rectangle holds four distances: x left, y bottom, width right, height top. On a
        // sheet of 600 by 800, insets of (10, 20, 30, 40) give a box at (10, 20) that is 560 wide
        // and 740 high.
        return QRectF(insets.x(), insets.y(), media.width() - (insets.width() + insets.x()),
                      media.height() - (insets.height() + insets.y()));
    };
    const auto set = [&side](PDFDisplayBox box, const QRectF &bounds) {
        side.setBoundsForBox(bounds, box);
        // Read back from the side instead of reusing the argument, so the original equals whatever
        // the side now answers for that box.
        side.setOriginalBoundsForBox(side.boundsForBox(box), box);
    };
    const OVSheetSideSlot *first = side.sheetSlots().isEmpty() ? nullptr : &side.sheetSlots().first();
    // Needs a first slot. The callers make sure of it: fromFirstPage tests first, and the art box
    // asks for tookFirstSlot.
    const auto placed = [first](PDFDisplayBox pageBox) {
        return first->pageTransform.mapRect(first->page->effectiveBoundsForBox(pageBox));
    };
    bool tookFirstSlot = false;
    // The horizontal inset is taken off at top and bottom, the vertical one at left and right. A
    // page of 100 by 200 at the origin with insets 5 and 3 gives a box at (3, 5) of 94 by 190.
    // With both insets 0 there is no box.
    const auto fromFirstPage = [&](double horizontalInset, double verticalInset) -> std::optional<QRectF> {
        if (!first || (horizontalInset == 0 && verticalInset == 0))
            return std::nullopt;
        tookFirstSlot = true;
        const QRectF page = placed(pageBox(*first->page));
        return QRectF(page.x() + verticalInset, page.y() + horizontalInset, page.width() - 2 * verticalInset,
                      page.height() - 2 * horizontalInset);
    };
    const QRectF margins = marginsOfSide(sideIndex);
    // Insets are all four numbers of a rectangle; none are set when all are 0.
    const auto given = [](const QRectF &insets) { return insets != QRectF(); };
    // Type 2 without insets sets nothing; it does not fall back to the margins.
    if (own.cropBoxType == 2 && given(own.cropBoxBounds))
        set(PDFDisplayBox::Crop, inset(own.cropBoxBounds));
    else if (own.cropBoxType == 1 && given(margins))
        set(PDFDisplayBox::Crop, inset(margins));
    const struct {
        PDFDisplayBox box;
        int type;
        QRectF bounds;
        double horizontalInset, verticalInset;
    } markedBoxes[] = {
        {PDFDisplayBox::Bleed, own.bleedBoxType, own.bleedBoxBounds, marks.bleedMarkHorizontalInset,
         marks.bleedMarkVerticalInset},
        {PDFDisplayBox::Trim, own.trimBoxType, own.trimBoxBounds, marks.trimMarkHorizontalInset,
         marks.trimMarkVerticalInset},
    };
    // Has to run before the art box below, which relies on tookFirstSlot. A box for which no
    // bounds come out keeps what the side already has.
    for (const auto &marked : markedBoxes) {
        const std::optional<QRectF> bounds =
            marked.type == 2 && given(marked.bounds) ? std::optional<QRectF>(inset(marked.bounds))
            : marked.type == 1                       ? fromFirstPage(marked.horizontalInset, marked.verticalInset)
                                                     : std::nullopt;
        if (bounds)
            set(marked.box, *bounds);
    }
    // A derived art box is set only if the bleed or trim box was derived from the first slot too.
    if (own.artBoxType == 2 && given(own.artBoxBounds)) {
        set(PDFDisplayBox::Art, inset(own.artBoxBounds));
    } else if (own.artBoxType == 1 && tookFirstSlot) {
        const QRectF art = first->page->effectiveBoundsForBox(PDFDisplayBox::Art);
        // A page whose art box is null or the same as its media box leaves the side's art box
        // alone.
        if (!art.isNull() && art != first->page->boundsForBox(PDFDisplayBox::Media))
            set(PDFDisplayBox::Art, placed(PDFDisplayBox::Art));
    }
}

// Leaves the placing to OVStepRepeatLayout, which answers the cells of each side with bounds and
// flips already worked out. Neither layoutSlots() nor applyDisplayBoxes() is run on these sides.
void OVImposingPDFDocument::imposeStepAndRepeatLayout(const OVImpositionSheetSettings &settings)
{
    const unsigned rows = m_template->rows();
    const unsigned columns = m_template->columns();
    // Rows or columns of 0 are raised to 1 for the orientation only; the layout below receives the
    // template's own numbers.
    m_orientation = OVSheetGeometry::orientation(settings.sheetOrientation, firstPageBounds(), std::max(1u, rows),
                                                 std::max(1u, columns));
    m_sheetSize = OVSheetGeometry::sheetSize({m_sheetSize}, m_orientation);
    // Each sheet is a signature of its own, without nesting.
    m_sheetsPerSignature = 1;
    m_signatures = 1;
    OVStepRepeatLayout::Sheet sheet;
    sheet.size = m_sheetSize;
    sheet.margins = m_marginsOdd;
    sheet.rows = rows;
    sheet.columns = columns;
    sheet.slotSize = OVSheetGeometry::slotSize(m_template->settings, rows, columns, m_sheetSize, m_marginsOdd,
                                               firstPageBounds().size());
    const PDFDisplayBox box = displayBox();
    const auto pageSize = [this, box](unsigned page) {
        const std::shared_ptr<OVPDFPage> masterPage = m_master.orvelPageAtIndex(int(page));
        return masterPage ? masterPage->effectiveBoundsForBox(box).size() : QSizeF();
    };
    // The layout reports through m_layoutCutShort, which imposeMaster() has reset to false
    // beforehand.
    const QList<OVStepRepeatLayout::Side> sides =
        OVStepRepeatLayout::layout(*m_template, sheet, unsigned(m_master.pageCount()), pageSize, &m_layoutCutShort);
    for (qsizetype sideIndex = 0; sideIndex < sides.size(); ++sideIndex) {
        const OVStepRepeatLayout::Side &laidOut = sides[sideIndex];
        // Sides alternate front and back: side 3 is the back of sheet 1.
        auto side = makeSide(laidOut.rows, laidOut.columns, sideIndex % 2 == 1, unsigned(sideIndex / 2));
        for (const OVStepRepeatLayout::Cell &cell : laidOut.cells) {
            OVSheetSideSlot slot;
            slot.page = m_master.orvelPageAtIndex(int(cell.page));
            slot.bounds = cell.bounds;
            slot.row = cell.row;
            slot.column = cell.column;
            slot.flipped = cell.flipped;
            // Here a cell without a page is left out, with no filler in its place.
            if (!slot.page)
                continue;
            slot.pageTransform = pageTransform(*m_template, settings, slot, pageBox(*slot.page));
            m_sideIndexesOfPages.insert(int(cell.page), int(sideIndex));
            side->addSlot(slot);
        }
        addSide(side, settings);
    }
}

// Makes a side without slots on a blank page of the sheet's size. The blank page is painted once
// and shared by the sides that follow until the sheet size changes, so m_sheetSize must be settled
// before the call.
std::shared_ptr<OVPDFSheetSide> OVImposingPDFDocument::makeSide(unsigned rows, unsigned columns, bool backSide,
                                                                unsigned sheetIndex)
{
    if (!m_blankSource || m_blankSize != m_sheetSize) {
        const QList<std::shared_ptr<OVPDFPage>> blank = OVPaintedPages::pages(1, m_sheetSize);
        m_blankSource = blank.isEmpty() ? nullptr : blank.first()->source();
        m_blankSize = m_sheetSize;
    }
    auto side = std::make_shared<OVPDFSheetSide>(m_blankSource, rows, columns, backSide, sheetIndex);
    side->finishSetup();
    return side;
}

// Completes a side and appends it. The position comes from the current page count, so sides must
// be added in sheet order: it decides both the number in the label, which counts from 1, and the
// print offset.
void OVImposingPDFDocument::addSide(const std::shared_ptr<OVPDFSheetSide> &side,
                                    const OVImpositionSheetSettings &settings)
{
    const int index = pageCount();
    side->setLabel(QCoreApplication::translate("Localizable", "Sheet side: %1").arg(index + 1));
    side->setMarks(OVSheetSideMarks::marksForSide(*side, *m_template, settings, displayBox()));
    side->setPrintOffset(OVSheetMarks::printOffset(index, settings.frontPrintOffset, settings.backPrintOffset));
    insertPageAtIndex(side, index);
}

// Answers false and changes nothing when the side is not in this document, the index is out of
// range or the new slot has no page.
bool OVImposingPDFDocument::replaceSlot(OVPDFSheetSide &side, qsizetype slotIndex, const OVSheetSideSlot &slot)
{
    const int sideIndex = indexForPage(&side);
    if (sideIndex < 0 || slotIndex < 0 || slotIndex >= side.sheetSlots().size() || !slot.page)
        return false;
    const OVImpositionSheetSettings settings = m_delegate.impositionSheetSettings();
    OVSheetSideSlot placed = slot;
    // Only the page transform is worked out anew. Bounds, creep and flip are taken from the given
    // slot, so the caller must have filled them in.
    placed.pageTransform = pageTransform(*m_template, settings, placed, pageBox(*placed.page));
    side.sheetSlots()[slotIndex] = placed;
    // The boxes may derive from the first slot's page, so they are set again. Step-and-repeat
    // sides never had them set.
    if (!m_template->isStepAndRepeat())
        applyDisplayBoxes(side, sideIndex, settings.marks);
    side.setMarks(OVSheetSideMarks::marksForSide(side, *m_template, settings, displayBox()));
    return true;
}

// A blank page with the first master page's boxes, first as read and then
// as they are now, each within the media and crop boxes.
std::shared_ptr<OVPDFPage> OVImposingPDFDocument::makeFillerPage() const
{
    const std::shared_ptr<OVPDFPage> first = m_master.orvelPageAtIndex(0);
    if (!first)
        return nullptr;
    // Built on the first page's source and index, then given that page's boxes.
    auto filler = std::make_shared<OVPDFFillerPage>(first->source(), first->sourcePageIndex());
    const auto copyBoxes = [&filler](const std::function<QRectF(PDFDisplayBox)> &boxOf) {
        const QRectF media = boxOf(PDFDisplayBox::Media);
        // Each box is cut to the one around it: with media (0, 0, 100, 100), a crop box of (10,
        // 10, 100, 100) becomes (10, 10, 90, 90), and bleed, trim and art are then cut to that.
        const QRectF crop = media.intersected(boxOf(PDFDisplayBox::Crop));
        filler->setBoundsForBox(media, PDFDisplayBox::Media);
        filler->setBoundsForBox(crop, PDFDisplayBox::Crop);
        for (PDFDisplayBox box : {PDFDisplayBox::Bleed, PDFDisplayBox::Trim, PDFDisplayBox::Art})
            filler->setBoundsForBox(crop.intersected(boxOf(box)), box);
    };
    // finishSetup() has to stay between the two passes: the first hands over the boxes as read,
    // the second the present ones.
    copyBoxes([&first](PDFDisplayBox box) { return first->originalBoundsForBox(box); });
    filler->finishSetup();
    copyBoxes([&first](PDFDisplayBox box) { return first->boundsForBox(box); });
    return filler;
}

// Asks the sheet sides, not the master's pages; one modified side is enough.
bool OVImposingPDFDocument::hasModifiedSecondaryDisplayBoxes() const
{
    for (int index = 0; index < pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> side = orvelPageAtIndex(index);
        if (side && side->hasModifiedSecondaryDisplayBoxes())
            return true;
    }
    return false;
}

// Pages that are not sheet sides are skipped, so a position in this list equals the page index
// only while all pages are sides.
QList<std::shared_ptr<OVPDFSheetSide>> OVImposingPDFDocument::sheetSides() const
{
    QList<std::shared_ptr<OVPDFSheetSide>> sides;
    for (int index = 0; index < pageCount(); ++index) {
        if (auto side = sheetSideAtIndex(index))
            sides.append(side);
    }
    return sides;
}

// Null when the page there is not a sheet side.
std::shared_ptr<OVPDFSheetSide> OVImposingPDFDocument::sheetSideAtIndex(int index) const
{
    return std::dynamic_pointer_cast<OVPDFSheetSide>(pageAtIndex(index));
}

// A master page with no recorded side is answered with side 0, the first one.
std::shared_ptr<OVPDFSheetSide> OVImposingPDFDocument::sheetSideForPageAtIndex(int masterIndex) const
{
    return sheetSideAtIndex(m_sideIndexesOfPages.value(masterIndex, 0));
}

// Goes by the page's present index in the master, while the sides were recorded by the indexes at
// layout time. After the master's pages change order, imposeMaster() has to run before this
// answers correctly.
std::shared_ptr<OVPDFSheetSide> OVImposingPDFDocument::sheetSideForPage(const OVPDFPage &masterPage) const
{
    return sheetSideForPageAtIndex(m_master.indexForPage(&masterPage));
}

#include "moc_OVImposingPDFDocument.cpp"
