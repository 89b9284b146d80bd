#include "document/DocumentPrompt.h"
#include "document/OVEditingView.h"
#include "imposition/OVImposingPDFDocument.h"
#include "document/OVMediaBoxTemplate.h"
#include "document/PDFOrvelDocument.h"
#include "document/OVPagesCollection.h"

#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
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
    return localized("Adjust %1 of selected pages").arg(PDFOrvelDocument::nameOfDisplayBox(int(box)));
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
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The rectangle reflected left to right inside media, wherever media lies.
QRectF mirroredInMedia(const QRectF &rect, const QRectF &media)
{
    return QRectF(media.left() + media.right() - rect.right(), rect.y(), rect.width(), rect.height());
}

} // namespace

void PDFOrvelDocument::relayoutEditingView()
{
    if (m_imposed)
        m_imposed->imposeMaster();
    emit editingViewNeedsLayout();
}

void PDFOrvelDocument::undoableInsertPageAtIndex(const std::shared_ptr<OVPDFPage> &page, int index)
{
    // A page listed twice would be one page at two places: changed in one,
    // changed in both, and removed from both at once.
    if (!page || index < 0 || index > m_master->pageCount() || m_master->indexForPage(page.get()) >= 0)
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, index] { undoableRemovePageAtIndex(index); });
    m_master->insertPageAtIndex(page, index);
    relayoutEditingView();
}

void PDFOrvelDocument::undoableRemovePageAtIndex(int index)
{
    removePagesCascade(*this, {index});
    relayoutEditingView();
}

void PDFOrvelDocument::undoableMovePageFromIndexToIndex(int from, int to)
{
    const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(from);
    if (!page || from == to || to < 0 || to >= m_master->pageCount())
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, from, to] { undoableMovePageFromIndexToIndex(to, from); });
    m_master->removePageAtIndex(from);
    m_master->insertPageAtIndex(page, to);
    relayoutEditingView();
}

void PDFOrvelDocument::undoableRotatePageBy(const std::shared_ptr<OVPDFPage> &page, int degrees)
{
    if (!page)
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, page, degrees] { undoableRotatePageBy(page, -degrees); });
    page->setRotation(page->rotation() + degrees);
    relayoutEditingView();
    postObjectAttributesChangedNotification(QVariant::fromValue(page));
}

template <class Value>
void PDFOrvelDocument::undoableSetPageScaling(const std::shared_ptr<OVPDFPage> &page, Value (OVPDFPage::*getter)() const,
                                              void (OVPDFPage::*setter)(Value), Value value, const QString &name)
{
    if (!page)
        return;
    nameStep(name.arg(page->userIndexInDocument()));
    const auto setAndShow = [this, setter](OVPDFPage &target, Value newValue) {
        (target.*setter)(newValue);
        postObjectAttributesChangedNotification(
            QVariant::fromValue(std::static_pointer_cast<OVPDFPage>(target.shared_from_this())));
        relayoutEditingView();
    };
    undoableSet(m_undoManager, page, getter, setAndShow, value);
}

void PDFOrvelDocument::undoableSetPageScalesToCurrentMediaBox(const std::shared_ptr<OVPDFPage> &page, bool scales)
{
    undoableSetPageScaling(page, &OVPDFPage::scalesToCurrentMediaBox, &OVPDFPage::setScalesToCurrentMediaBox, scales,
                           scales ? localized("Turn content scaling of page %1 on")
                                  : localized("Turn content scaling of page %1 off"));
}

void PDFOrvelDocument::undoableSetPageScalesProportionatelyToCurrentMediaBox(const std::shared_ptr<OVPDFPage> &page,
                                                                             bool proportionately)
{
    undoableSetPageScaling(page, &OVPDFPage::scalesProportionately, &OVPDFPage::setScalesProportionately,
                           proportionately,
                           proportionately ? localized("Turn proportionate content scaling of page %1 on")
                                           : localized("Turn proportionate content scaling of page %1 off"));
}

void PDFOrvelDocument::undoableSetPageProportionateContentScalingAlignment(const std::shared_ptr<OVPDFPage> &page,
                                                                           int alignment)
{
    undoableSetPageScaling(page, &OVPDFPage::proportionateScalingAlignment,
                           &OVPDFPage::setProportionateScalingAlignment, alignment,
                           localized("Set proportionate content scaling alignment of page %1"));
}

QString PDFOrvelDocument::nameOfDisplayBox(int box)
{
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

QString PDFOrvelDocument::actionNameForBoundsOfBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                                         const OVPDFPage *page) const
{
    if (!page)
        return QString();
    double values[4] = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    if (box != PDFDisplayBox::Media) {
        const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
        const QRectF inside = media.intersected(bounds);
        values[0] = inside.x();
        values[1] = inside.y();
        values[2] = media.width() - bounds.width();
        values[3] = media.height() - bounds.height();
    }
    return localized("Set %1 of %2 to (%3 %4 %5 %6)")
        .arg(nameOfDisplayBox(int(box)), localized("page %1").arg(page->userIndexInDocument()),
             compactLength(values[0]), compactLength(values[1]), compactLength(values[2]),
             compactLength(values[3]));
}

void PDFOrvelDocument::setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                             const std::shared_ptr<OVPDFPage> &page)
{
    if (!page)
        return;
    const QRectF old = page->boundsForBox(box);
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, old, box, page] { setBoundsForBoxOfPage(old, box, page); });
    page->setBoundsForBox(bounds, box);
    relayoutEditingView();
    postObjectAttributesChangedNotification(QVariant::fromValue(page));
    if (box != PDFDisplayBox::Media || editingViewDisplayBox() == PDFDisplayBox::Media
        || mediaBoxMismatchNoticeShown())
        return;
    mediaBoxMismatchNoticeShown() = true;
    const QString text = localized("Display Box Mismatch") + QStringLiteral("\n\n")
                         + localized("You altered the media box of a page, but the document is drawn by another "
                                     "display box. To ensure you see the changes properly,  change the display to "
                                     "draw the media box. (This dialog will not be shown again this session.)");
    if (prompt().ask(text, {localized("Switch To Media Box"), localized("Stick With Current Box")}) == 0)
        setDisplayBox(int(PDFDisplayBox::Media));
}

void PDFOrvelDocument::forgetMediaBoxMismatchNotice()
{
    mediaBoxMismatchNoticeShown() = false;
}

void PDFOrvelDocument::undoableSetBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                                     const std::shared_ptr<OVPDFPage> &page)
{
    nameStep(actionNameForBoundsOfBoxOfPage(bounds, box, page.get()));
    setBoundsForBoxOfPage(bounds, box, page);
}

void PDFOrvelDocument::undoableSetDisplayBoxOfSelectedPagesToThatOfPage(
    PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page, const QList<std::shared_ptr<OVPDFPage>> &selectedPages,
    bool mirrorOnOppositePages)
{
    if (!page)
        return;
    const QRectF source = page->boundsForBox(box);
    const QRectF mirrored = mirroredInMedia(source, page->boundsForBox(PDFDisplayBox::Media));
    // A source page outside the selection counts as odd.
    const qsizetype sourcePosition = selectedPages.indexOf(page);
    const qsizetype parity = sourcePosition < 0 ? 1 : sourcePosition % 2;
    nameStep(boxOfSelectedPagesStepName(box));
    for (qsizetype position = 0; position < selectedPages.size(); ++position) {
        const std::shared_ptr<OVPDFPage> &target = selectedPages.at(position);
        if (target == page)
            continue;
        const bool mirror = mirrorOnOppositePages && position % 2 != parity;
        setBoundsForBoxOfPage(mirror ? mirrored : source, box, target);
    }
}

void PDFOrvelDocument::undoableSetMediaBoxOfSelectedPagesToThatOfPage(
    PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page, const QList<std::shared_ptr<OVPDFPage>> &selectedPages)
{
    if (!page)
        return;
    const QRectF source = page->boundsForBox(box);
    nameStep(boxOfSelectedPagesStepName(box));
    for (const std::shared_ptr<OVPDFPage> &target : selectedPages) {
        if (target == page)
            continue;
        setBoundsForBoxOfPage(source, box, target);
        target->undoableSetScalesToCurrentMediaBox(page->scalesToCurrentMediaBox());
        target->undoableSetScalesProportionately(page->scalesProportionately());
        target->undoableSetProportionateScalingAlignment(page->proportionateScalingAlignment());
    }
}

void PDFOrvelDocument::undoableSetMediaBoxOfSelectedPagesUsingTemplate(
    const OVMediaBoxTemplate &mediaBoxTemplate, const QList<std::shared_ptr<OVPDFPage>> &selectedPages)
{
    for (const std::shared_ptr<OVPDFPage> &page : selectedPages) {
        const std::optional<QRectF> media = mediaBoxTemplate.mediaBoxForPage(*page);
        if (!media)
            continue;
        undoableSetPageScalesToCurrentMediaBox(page, mediaBoxTemplate.scalesContents);
        undoableSetPageScalesProportionatelyToCurrentMediaBox(page, mediaBoxTemplate.scalesProportionately);
        undoableSetPageProportionateContentScalingAlignment(page, mediaBoxTemplate.proportionateScalingAlignment);
        undoableSetBoundsForBoxOfPage(*media, PDFDisplayBox::Media, page);
    }
    nameStep(boxOfSelectedPagesStepName(PDFDisplayBox::Media));
}

void PDFOrvelDocument::undoableSetForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undoManager, page, &OVPDFPage::forcedDisplayBox, &OVPDFPage::setForcedDisplayBox,
                    box == -1 ? int(OVNotFound) : box);
}

void PDFOrvelDocument::undoableSwitchDisplayBox(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page)
{
    const PDFDisplayBox old = m_master->displayBox();
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, old, page] { undoableSwitchDisplayBox(old, page); });
    m_master->setDisplayBox(box);
    if (m_imposed)
        m_imposedDisplayBox = box;
    setEditingViewNeedsDisplay();
    if (m_editingView && page)
        m_editingView->goToPage(page);
}

void PDFOrvelDocument::undoableSetSourceNameOfPage(const QString &name, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undoManager, page, &OVPDFPage::sourceName, &OVPDFPage::setSourceName, name);
}

void PDFOrvelDocument::undoableSetLabelOfPage(const QString &label, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undoManager, page, &OVPDFPage::privateLabel, &OVPDFPage::setLabel, label);
}
