/*
 * Changes page boxes and content scaling as undoable steps. Changes of a box's bounds, whether for
 * one page, copied over a selection or taken from a template, go through setBoundsForBoxOfPage,
 * which registers the inverse, sets the box, refreshes the view and may offer to switch the
 * display to the media box. The scaling commands share one template method that pairs a page's
 * getter with its setter. Step names are set apart from the bounds, so a command over many pages
 * can carry a single name.
 */
#include "document/BoxCommands.h"

#include "document/DocumentImposition.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPrompt.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVMediaBoxTemplate.h"
#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManagerUndoableSet.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// The notice that a changed media box may not show is given once per run of
// the application, whichever document changes a media box.
bool &mediaBoxMismatchNoticeShown()
{
    static bool shown = false;
    return shown;
}

// "Adjust Crop Box of selected pages": a box set on the selected pages.
QString boxOfSelectedPagesStepName(PDFDisplayBox box)
{
    return localized("Adjust %1 of selected pages").arg(BoxCommands::nameOfDisplayBox(int(box)));
}

// A length as the user reads it, in the user's unit, without spaces.
QString compactLength(double points)
{
    const QVariant value{float(points)};
    QString text;
    if (const OVMetricsFormatter *shared = OVMetricsFormatter::sharedFormatter()) {
        text = shared->stringForObjectValue(value);
    } else {
        const OVMetricsFormatter formatter(OVMetricsFormatter::sharedUnitType(), 3, QString());
        text = formatter.stringForObjectValue(value);
    }
    // Output such as "10 pt" becomes "10pt", so that in a step name spaces part the four values
    // and not a number from its unit.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The rectangle reflected left to right inside media, wherever media lies.
QRectF mirroredInMedia(const QRectF &rect, const QRectF &media)
{
    // Swaps the side margins: in media from 100 to 700, a rectangle from 120 to 620 moves to 100 +
    // 700 - 620 = 180 and ends at 680, so its left margin of 20 becomes its right one.
    return QRectF(media.left() + media.right() - rect.right(), rect.y(), rect.width(), rect.height());
}

} // namespace

template <class Value>
void BoxCommands::undoableSetPageScaling(const std::shared_ptr<OVPDFPage> &page, Value (OVPDFPage::*getter)() const,
                                         void (OVPDFPage::*setter)(Value), Value value, const QString &name)
{
    if (!page)
        return;
    // name must hold %1, which takes the page's number in the document.
    m_undo.nameStep(name.arg(page->userIndexInDocument()));
    // Notifying and laying out again are part of the setter handed to undoableSet, so a value
    // applied through it is also shown.
    const auto setAndShow = [this, setter](OVPDFPage &target, Value newValue) {
        (target.*setter)(newValue);
        // The cast makes the variant hold a shared pointer to OVPDFPage, the same type
        // setBoundsForBoxOfPage posts, so receivers can read both alike.
        m_view.postObjectAttributesChangedNotification(
            QVariant::fromValue(std::static_pointer_cast<OVPDFPage>(target.shared_from_this())));
        m_view.relayoutEditingView();
    };
    undoableSet(m_undo.undoManager(), page, getter, setAndShow, value);
}

void BoxCommands::undoableSetPageScalesToCurrentMediaBox(const std::shared_ptr<OVPDFPage> &page, bool scales)
{
    undoableSetPageScaling(page, &OVPDFPage::scalesToCurrentMediaBox, &OVPDFPage::setScalesToCurrentMediaBox, scales,
                           scales ? localized("Turn content scaling of page %1 on")
                                  : localized("Turn content scaling of page %1 off"));
}

void BoxCommands::undoableSetPageScalesProportionatelyToCurrentMediaBox(const std::shared_ptr<OVPDFPage> &page,
                                                                        bool proportionately)
{
    undoableSetPageScaling(page, &OVPDFPage::scalesProportionately, &OVPDFPage::setScalesProportionately,
                           proportionately,
                           proportionately ? localized("Turn proportionate content scaling of page %1 on")
                                           : localized("Turn proportionate content scaling of page %1 off"));
}

void BoxCommands::undoableSetPageProportionateContentScalingAlignment(const std::shared_ptr<OVPDFPage> &page,
                                                                      int alignment)
{
    undoableSetPageScaling(page, &OVPDFPage::proportionateScalingAlignment,
                           &OVPDFPage::setProportionateScalingAlignment, alignment,
                           localized("Set proportionate content scaling alignment of page %1"));
}

QString BoxCommands::nameOfDisplayBox(int box)
{
    // The methods here cast a PDFDisplayBox to int for this, so its values must stay in step with
    // these cases.
    switch (box) {
    case 0: return localized("Media Box");
    case 1: return localized("Crop Box");
    case 2: return localized("Bleed Box");
    case 3: return localized("Trim Box");
    case 4: return localized("Art Box");
    default:
        qWarning("Invalid display box passed to nameOfDisplayBox");
        return localized("Invalid Display Box");
    }
}

QString BoxCommands::actionNameForBoundsOfBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                                    const OVPDFPage *page) const
{
    if (!page)
        return QString();
    double values[4] = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    if (box != PDFDisplayBox::Media) {
        // For a media box of 600 by 800 at 0, 0 and a crop box of 580 by 780 at 10, 10, the values
        // are 10, 10, 20, 20. The origin is that of the part inside the media box, so a box
        // starting at -5 shows 0, while a box wider than the media box shows a negative third
        // value.
        const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
        const QRectF inside = media.intersected(bounds);
        values[0] = inside.x();
        values[1] = inside.y();
        values[2] = media.width() - bounds.width();
        values[3] = media.height() - bounds.height();
    }
    return localized("Set %1 of %2 to (%3 %4 %5 %6)")
        .arg(nameOfDisplayBox(int(box)), localized("page %1").arg(page->userIndexInDocument()),
             compactLength(values[0]), compactLength(values[1]), compactLength(values[2]), compactLength(values[3]));
}

void BoxCommands::setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page)
{
    if (!page)
        return;
    const QRectF old = page->boundsForBox(box);
    // Undoing runs this method again with the old rectangle, which registers the opposite change
    // in turn. The old bounds must be read before the page changes. The captured shared pointer
    // keeps the page alive as long as the step is kept, and this object must outlive the step as
    // well.
    m_undo.registerUndo([this, old, box, page] { setBoundsForBoxOfPage(old, box, page); });
    page->setBoundsForBox(bounds, box);
    m_view.relayoutEditingView();
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(page));
    if (box != PDFDisplayBox::Media || m_view.editingViewDisplayBox() == PDFDisplayBox::Media
        || mediaBoxMismatchNoticeShown())
        return;
    // Set before asking, so that a media box change made while the question is open does not ask
    // again.
    mediaBoxMismatchNoticeShown() = true;
    const QString text = localized("Display Box Mismatch") + QStringLiteral("\n\n")
                         + localized("You altered the media box of a page, but the document is drawn by another "
                                     "display box. To ensure you see the changes properly,  change the display to "
                                     "draw the media box. (This dialog will not be shown again this session.)");
    // Index 0 is the first button, which is also what ConsoleDocumentPrompt answers, so with that
    // prompt the switch is made without a user. The imposition ignores it while sheets are shown.
    if (m_notices.prompt().ask(text, {localized("Switch To Media Box"), localized("Stick With Current Box")}) == 0)
        m_imposition.setDisplayBox(int(PDFDisplayBox::Media));
}

void BoxCommands::forgetMediaBoxMismatchNotice()
{
    mediaBoxMismatchNoticeShown() = false;
}

void BoxCommands::undoableSetBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                                const std::shared_ptr<OVPDFPage> &page)
{
    m_undo.nameStep(actionNameForBoundsOfBoxOfPage(bounds, box, page.get()));
    setBoundsForBoxOfPage(bounds, box, page);
}

void BoxCommands::undoableSetDisplayBoxOfSelectedPagesToThatOfPage(
    PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page, const QList<std::shared_ptr<OVPDFPage>> &selectedPages,
    bool mirrorOnOppositePages)
{
    if (!page)
        return;
    const QRectF source = page->boundsForBox(box);
    const QRectF mirrored = mirroredInMedia(source, page->boundsForBox(PDFDisplayBox::Media));
    // A source page outside the selection counts as odd.
    const qsizetype sourcePosition = selectedPages.indexOf(page);
    // Positions of the other parity get the mirrored copy: with page at position 1 of four, 0 and
    // 2 are mirrored and 3 gets a plain copy. With page outside the selection, 0 and 2 are
    // mirrored and both 1 and 3 are plain.
    const qsizetype parity = sourcePosition < 0 ? 1 : sourcePosition % 2;
    m_undo.nameStep(boxOfSelectedPagesStepName(box));
    for (qsizetype position = 0; position < selectedPages.size(); ++position) {
        const std::shared_ptr<OVPDFPage> &target = selectedPages.at(position);
        if (target == page)
            continue;
        const bool mirror = mirrorOnOppositePages && position % 2 != parity;
        setBoundsForBoxOfPage(mirror ? mirrored : source, box, target);
    }
}

void BoxCommands::undoableSetMediaBoxOfSelectedPagesToThatOfPage(PDFDisplayBox box,
                                                                 const std::shared_ptr<OVPDFPage> &page,
                                                                 const QList<std::shared_ptr<OVPDFPage>> &selectedPages)
{
    if (!page)
        return;
    const QRectF source = page->boundsForBox(box);
    m_undo.nameStep(boxOfSelectedPagesStepName(box));
    for (const std::shared_ptr<OVPDFPage> &target : selectedPages) {
        if (target == page)
            continue;
        setBoundsForBoxOfPage(source, box, target);
        // The scaling goes through the target's own undoable setters; those of this class would
        // name the step after a single page. The target is dereferenced here, so the selection
        // must hold no null page.
        target->undoableSetScalesToCurrentMediaBox(page->scalesToCurrentMediaBox());
        target->undoableSetScalesProportionately(page->scalesProportionately());
        target->undoableSetProportionateScalingAlignment(page->proportionateScalingAlignment());
    }
}

void BoxCommands::undoableSetMediaBoxOfSelectedPagesUsingTemplate(
    const OVMediaBoxTemplate &mediaBoxTemplate, const QList<std::shared_ptr<OVPDFPage>> &selectedPages)
{
    for (const std::shared_ptr<OVPDFPage> &page : selectedPages) {
        // A page the template gives no box for is left wholly alone, its scaling too. The box is
        // worked out before the page's scaling settings change.
        const std::optional<QRectF> media = mediaBoxTemplate.mediaBoxForPage(*page);
        if (!media)
            continue;
        undoableSetPageScalesToCurrentMediaBox(page, mediaBoxTemplate.scalesContents);
        undoableSetPageScalesProportionatelyToCurrentMediaBox(page, mediaBoxTemplate.scalesProportionately);
        undoableSetPageProportionateContentScalingAlignment(page, mediaBoxTemplate.proportionateScalingAlignment);
        undoableSetBoundsForBoxOfPage(*media, PDFDisplayBox::Media, page);
    }
    // Each command in the loop names the step after its own page, so the name for the whole
    // selection has to come last.
    m_undo.nameStep(boxOfSelectedPagesStepName(PDFDisplayBox::Media));
}

void BoxCommands::undoableSetForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page)
{
    // -1 is stored as OVNotFound, and other numbers are passed on as they are. A null page
    // registers nothing.
    if (page)
        undoableSet(m_undo.undoManager(), page, &OVPDFPage::forcedDisplayBox, &OVPDFPage::setForcedDisplayBox,
                    box == -1 ? int(OVNotFound) : box);
}
