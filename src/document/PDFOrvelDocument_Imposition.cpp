/*
 * Fits the master pages' media boxes to the page sizing settings and switches the document between
 * its plain pages and an imposed layout. A mode number drives the switch: 0 shows the master, and
 * n lays the pages out with the imposer's template at n - 1. undoableSetImpositionMode wraps
 * setImpositionMode, which hands over to imposeWithTemplate or showMaster and then signals the
 * change. Those two replace or drop m_imposed, and the later code asks that pointer, not the mode,
 * whether a layout is on show. refreshLayouts and relayoutEditingView lay the pages out again
 * without changing the mode.
 */
#include "document/BoxCommands.h"
#include "document/DocumentPrompt.h"
#include "imposition/OVImposingPDFDocument.h"
#include "document/PDFOrvelDocument.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVStepRepeatLayout.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QLocale>
#include <QTimer>

namespace {

// Display boxes as scripts pass them: four-character codes.
constexpr unsigned fourCharCode(const char (&code)[5])
{
    // The first character lands in the top byte, so "embx" gives 0x656D6278. Each character
    // becomes unsigned before it is shifted, which keeps the shift by 24 out of the sign bit of an
    // int.
    return unsigned(code[0]) << 24 | unsigned(code[1]) << 16 | unsigned(code[2]) << 8 | unsigned(code[3]);
}

// Being constexpr, the codes can serve as case labels. An unknown value comes back unchanged, so
// the caller has to check the range of the result.
int displayBoxFromCode(int value)
{
    switch (unsigned(value)) {
    case fourCharCode("embx"): return int(PDFDisplayBox::Media);
    case fourCharCode("ecbx"): return int(PDFDisplayBox::Crop);
    case fourCharCode("ebbx"): return int(PDFDisplayBox::Bleed);
    case fourCharCode("etbx"): return int(PDFDisplayBox::Trim);
    case fourCharCode("eabx"): return int(PDFDisplayBox::Art);
    default: return value;
    }
}

// The media box of size target for content first laid out in original,
// placed by alignment: 1 to 3 the left column from the top, 4 to 6 the
// middle, 7 to 9 the right; 0 is the centre, and any other value keeps the
// original origin. Content that scales to the new box needs no placing.
QRectF sizedMediaBox(const QRectF &original, const QSizeF &target, int alignment, bool scalesContents)
{
    if (scalesContents)
        return QRectF(QPointF(0, 0), target);
    if (alignment < 0 || alignment > 9)
        return QRectF(original.topLeft(), target);
    // Growing 100 x 200 at (0, 0) to 120 x 260 gives dx 20 and dy 60. Alignment 1 is column 0, row
    // 0: the origin becomes (0, -60) and the top edge stays at 200. Alignment 9 is column 2, row
    // 2: the origin becomes (-20, 0), so the right and bottom edges stay. Alignment 0 gives (-10,
    // -30).
    const double dx = target.width() - original.width();
    const double dy = target.height() - original.height();
    const int column = alignment == 0 ? 1 : (alignment - 1) / 3;
    const int row = alignment == 0 ? 1 : (alignment - 1) % 3;
    // Column 0 keeps the left edge, 2 the right; row 0 keeps the top, 2 the
    // bottom (y grows upwards).
    const double x = original.x() - dx * column * 0.5;
    const double y = original.y() - dy * (2 - row) * 0.5;
    return QRectF(x, y, target.width(), target.height());
}

} // namespace

void PDFOrvelDocument::adjustAllMediaBoxes()
{
    const int alignment = m_settings.mediaBoxAlignment;
    const bool scalesContents = m_settings.pageSizingScaleContents;
    const bool proportionate = m_settings.pageSizingContentScalingProportionate;
    const int mode = m_settings.pageSizingMode;
    // Modes other than 1 and 2 have no target size; the empty one is not read for them, because
    // they go back to the original box.
    const QSizeF target = mode == 2 ? m_settings.fixedPageSize : mode == 1 ? sheetSize() : QSizeF();
    for (int index = 0; index < m_master->pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(index);
        if (!page)
            continue;
        // Each setter is called only on a difference, so pages that already agree with the
        // settings are left alone.
        if (page->scalesToCurrentMediaBox() != scalesContents)
            page->undoableSetScalesToCurrentMediaBox(scalesContents);
        if (page->scalesProportionately() != proportionate)
            page->undoableSetScalesProportionately(proportionate);
        if (proportionate && page->proportionateScalingAlignment() != alignment)
            page->undoableSetProportionateScalingAlignment(alignment);
        if (mode != 1 && mode != 2 && page->hasFirstReadGeometry())
            continue;
        // The new box is worked out from the original bounds, not the current ones, so running
        // this again with the same settings does not shift a page further.
        const QRectF original = page->originalBoundsForBox(PDFDisplayBox::Media);
        const QRectF wanted = mode == 1 || mode == 2 ? sizedMediaBox(original, target, alignment, scalesContents)
                                                     : original;
        const QRectF current = page->boundsForBox(PDFDisplayBox::Media);
        if (wanted == current)
            continue;
        // A crop box that showed the whole page goes on showing it. It goes
        // first, so that undoing gives it back as it was, not cut to the
        // new media box.
        if (page->boundsForBox(PDFDisplayBox::Crop) == current)
            m_boxCommands->setBoundsForBoxOfPage(wanted, PDFDisplayBox::Crop, page);
        m_boxCommands->undoableSetBoundsForBoxOfPage(wanted, PDFDisplayBox::Media, page);
    }
}

bool PDFOrvelDocument::setImpositionMode(int mode)
{
    // Without an imposer the count is 0, which leaves 0 as the only mode accepted.
    const int templateCount = m_imposer ? m_imposer->templateCount() : 0;
    if (mode < 0 || mode > templateCount)
        return false;
    if (m_impositionMode != 0 && m_imposed && m_imposed->hasModifiedSecondaryDisplayBoxes()) {
        const int answer = prompt().ask(tr("At least one sheet has a secondary display box defined. Switching "
                                           "imposition mode will discard all secondary display box settings "
                                           "for imposed sheets."),
                                        {tr("Cancel"), tr("Switch")});
        // The answer is the index of the button: 1 is Switch. Anything else leaves the mode and
        // the layout as they were, and the false result tells the undoable caller to register
        // nothing.
        if (answer != 1)
            return false;
    }
    m_impositionMode = mode;
    if (mode != 0)
        imposeWithTemplate(mode);
    else
        showMaster();
    announceImpositionChange();
    return true;
}

// Needs an imposer and a mode from 1 to the template count, which setImpositionMode has checked.
// The signature size is settled first, because impose is handed this document; while reading from
// a URL, a template with two or more slots keeps the value already in the settings.
void PDFOrvelDocument::imposeWithTemplate(int mode)
{
    m_activeTemplate = m_imposer->templateAt(mode - 1);
    if (m_activeTemplate->slotCount() < 2)
        m_settings.sheetsPerSignature = 1;
    else if (!isReadingFromURL())
        m_settings.sheetsPerSignature = m_activeTemplate->settings.suggestedSheetsPerSignature;
    const int box = m_activeTemplate->settings.displayBoxForDrawingPages;
    // A template value outside the range of display boxes means that the master's own display box
    // is used.
    const PDFDisplayBox pagesBox = box >= 0 && box <= int(PDFDisplayBox::Art) ? PDFDisplayBox(box) : displayBox();
    // The old layout is let go before the new one is built, so m_imposed is null while impose
    // runs.
    m_imposed.reset();
    m_imposed = m_imposer->impose(*m_master, mode - 1, *this, pagesBox);
    m_imposedDisplayBox = pagesBox;
    if (m_imposed && m_imposed->layoutWasCutShort())
        prompt().showMessage(
            tr("The imposition template \"%1\" asks for more sheets than its pages can fill. At most %2 sheet "
               "sides are laid out for each page of the document, with at most %3 pages on all of them.")
                .arg(m_activeTemplate->name(), QLocale().toString(OVStepRepeatLayout::MaximumSidesPerPage),
                     QLocale().toString(OVStepRepeatLayout::MaximumCells)));
}

// m_activeTemplate stays set here, so it says nothing about a layout being on show unless
// m_impositionMode is also nonzero.
void PDFOrvelDocument::showMaster()
{
    m_imposed.reset();
    if (!isReadingFromURL())
        m_settings.sheetsPerSignature = 1;
}

void PDFOrvelDocument::announceImpositionChange()
{
    emit m_signals.objectAttributesChanged(QVariant::fromValue<QObject *>(this));
    emit m_signals.impositionModeChanged(m_impositionMode);
}

void PDFOrvelDocument::undoableSetImpositionMode(int mode)
{
    // The step keeps the template, not its place in the library, which the
    // impositions editor may change before the step is undone.
    const QString old = m_impositionMode != 0 && m_activeTemplate ? m_activeTemplate->uniqueID() : QString();
    // The title is made before the switch but set only after it has succeeded.
    const QString name = mode == 0 || !m_imposer || mode > m_imposer->templateCount()
                             ? tr("Remove imposition")
                             : tr("Activate imposition template \"%1\"").arg(m_imposer->templateAt(mode - 1)->name());
    if (!setImpositionMode(mode))
        return;
    // The template is looked up when the step is undone. The undo runs this same function, which
    // registers the way forward again.
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, old] { undoableSetImpositionMode(impositionModeOfTemplate(old)); });
    if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
        m_undoManager.setActionName(name);
}

// Turns a place into a mode by adding 1: the template at index 2 is mode 3. An empty ID, a missing
// imposer or a template no longer in the library gives 0, so undoing then shows the master.
int PDFOrvelDocument::impositionModeOfTemplate(const QString &uniqueID) const
{
    for (int index = 0; !uniqueID.isEmpty() && m_imposer && index < m_imposer->templateCount(); ++index) {
        if (m_imposer->templateAt(index)->uniqueID() == uniqueID)
            return index + 1;
    }
    return 0;
}

OVImpositionSheetSettings PDFOrvelDocument::impositionSheetSettings() const
{
    OVImpositionSheetSettings settings;
    settings.sheetSize = sheetSize();
    settings.sheetMarginsOdd = m_settings.sheetMarginsOdd;
    settings.sheetMarginsEven = m_settings.sheetMarginsEven;
    settings.sheetsPerSignature = m_settings.sheetsPerSignature;
    settings.sheetOrientation = int(m_settings.flags.value(OVPersistentFlag::SheetOrientation));
    settings.creepAmount = m_settings.creepAmount;
    settings.slotPageFit = m_settings.slotPageFit;
    settings.slotPageAlignment = m_settings.slotPageAlignment;
    settings.manualSlotFitScale = m_settings.manualSlotFitScale;
    settings.drawsSlotBorders = m_settings.flags.isSet(OVPersistentFlag::DrawsSlotBorders);
    settings.slotBorderWidth = m_settings.slotBorderWidth;
    settings.slotBorderColor = m_settings.slotBorderColor;
    settings.marks = printerMarksSettings();
    settings.frontPrintOffset = m_frontPrintOffset;
    settings.backPrintOffset = m_backPrintOffset;
    return settings;
}

int PDFOrvelDocument::importImpositionTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition)
{
    return m_imposer ? m_imposer->importTemplate(imposition) : 0;
}

PDFDisplayBox PDFOrvelDocument::displayBox() const
{
    return m_master->displayBox();
}

void PDFOrvelDocument::setDisplayBox(int box)
{
    // The four-character codes start with 0x65, so they stay positive as an int and pass this
    // test.
    if (box >= 5)
        box = displayBoxFromCode(box);
    // While a layout is on show the request is ignored: that layout has its own box in
    // m_imposedDisplayBox.
    if (box < 0 || box > int(PDFDisplayBox::Art) || m_imposed)
        return;
    m_master->setDisplayBox(PDFDisplayBox(box));
    setEditingViewNeedsDisplay();
}

// Gathers requests: however many arrive before control returns to the event loop, the pages are
// laid out once.
void PDFOrvelDocument::refreshLayouts()
{
    if (m_layoutRefreshPending)
        return;
    m_layoutRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so a request made during reimpose schedules another pass
        // instead of being lost. With this as the timer's context, the call is dropped if the
        // document is destroyed first.
        m_layoutRefreshPending = false;
        reimpose();
        emit m_signals.editingViewNeedsLayout();
    });
}

// The immediate form of refreshLayouts. It leaves the pending flag alone, so a refresh already
// scheduled still runs.
void PDFOrvelDocument::relayoutEditingView()
{
    if (m_imposed)
        m_imposed->imposeMaster();
    emit m_signals.editingViewNeedsLayout();
}

void PDFOrvelDocument::reimpose()
{
    if (m_imposed)
        m_imposed->imposeMaster();
}
