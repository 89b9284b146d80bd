/*
 * Turns the page selection, and the shapes and annotations handed in, into named undo steps, and
 * keeps the selection itself in order. The page commands read m_selectedPageIndexes, open an
 * OVNamedUndoStep and then call an undoable primitive page by page. setSelectedPageIndexes stores
 * the selection sorted, within range and without duplicates, and the other methods count on that
 * when they use first(), last() or the size. Changes of selection or label end with a redisplay if
 * page labels are being shown.
 */
#include "document/OVNamedUndoStep.h"
#include "document/OVPageRelabelling.h"
#include "document/OVPagesCollection.h"
#include "document/OVSheetsCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVShape.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <algorithm>

namespace {

// The turn of a page menu item's tag, and the angle it gives objects.
int pageTurnForTag(int tag)
{
    switch (tag) {
    case 1: return 90;
    case 2: return -90;
    case 3: return 180;
    default: return 0;
    }
}

// These angles are absolute, unlike the page turns above, which are added to the rotation a page
// already has.
float objectAngleForTag(int tag)
{
    switch (tag) {
    case 1: return 22;
    case 2: return -22;
    case 3: return 180;
    default: return 0;
    }
}

// Relative step used by rotateObjectsRight: four steps make a right angle, sixteen a full turn.
constexpr float kObjectTurn = 22.5f;

} // namespace

OVSheetsCollection PDFOrvelDocument::sheets() const
{
    return OVSheetsCollection(m_imposed.get());
}

void PDFOrvelDocument::setSelectedPageIndexes(const QList<int> &indexes)
{
    // Filtering into a local list lets a caller pass m_selectedPageIndexes itself, as
    // keepSelectionWithinPages does. With 5 pages, {4, 1, 7, 1, -1} is stored as {1, 4}.
    QList<int> selection;
    for (const int index : indexes) {
        if (index >= 0 && index < m_master->pageCount())
            selection.append(index);
    }
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    m_selectedPageIndexes = selection;
    emit pageSelectionChanged();
}

// Testing the last index is enough because the selection is sorted. Sending the selection back
// through the setter drops the indexes that no longer have a page; a selection that still fits is
// left alone and no signal goes out.
void PDFOrvelDocument::keepSelectionWithinPages()
{
    const int count = m_master->pageCount();
    if (!m_selectedPageIndexes.isEmpty() && m_selectedPageIndexes.last() >= count)
        setSelectedPageIndexes(m_selectedPageIndexes);
}

void PDFOrvelDocument::redisplayWhenShowingLabels()
{
    if (flag(OVPersistentFlag::PageLabelMode) != 0)
        setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::rotatePages(int tag)
{
    const int degrees = pageTurnForTag(tag);
    rotateSelectedPagesBy(degrees, tr("Rotate page by %1 degrees").arg(degrees),
                          tr("Rotate pages by %1 degrees").arg(degrees));
}

void PDFOrvelDocument::rotatePagesLeft()
{
    rotateSelectedPagesBy(-90, tr("Rotate page left"), tr("Rotate pages left"));
}

void PDFOrvelDocument::rotatePagesRight()
{
    rotateSelectedPagesBy(90, tr("Rotate page right"), tr("Rotate pages right"));
}

void PDFOrvelDocument::rotateSelectedPagesBy(int degrees, const QString &singularName, const QString &pluralName)
{
    // A count other than one, zero included, takes the plural name.
    OVNamedUndoStep step(m_undoManager, m_selectedPageIndexes.size() == 1 ? singularName : pluralName);
    rotatePagesWithIndexesDegrees(m_selectedPageIndexes, float(degrees));
}

// The angle is cut to whole degrees, so 90.9 would turn a page by 90. Indexes without a page are
// skipped, but duplicates are not removed here: a repeated index turns its page twice.
void PDFOrvelDocument::rotatePagesWithIndexesDegrees(const QList<int> &indexes, float degrees)
{
    QList<int> ascending = indexes;
    std::sort(ascending.begin(), ascending.end());
    for (const int index : ascending) {
        if (const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(index))
            undoableRotatePageBy(page, int(degrees));
    }
}

void PDFOrvelDocument::rotateObjectsRight(const QList<std::shared_ptr<OVShape>> &shapes,
                                          const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    rotateObjectsBy(kObjectTurn, shapes, annotations);
}

// Adds the turn to the rotation an object already has, so differing angles stay different: with a
// step of 22.5, 10 and 40 become 32.5 and 62.5. Null entries, shapes whose group() is set and
// annotations other than text widgets are passed over.
void PDFOrvelDocument::rotateObjectsBy(float degrees, const QList<std::shared_ptr<OVShape>> &shapes,
                                       const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    OVNamedUndoStep step(m_undoManager, tr("Set rotation"));
    for (const auto &shape : shapes) {
        if (shape && !shape->group())
            shape->undoableSetRotation(shape->rotation() + degrees);
    }
    for (const auto &annotation : annotations) {
        if (annotation && annotation->kind() == PDFAnnotation::Kind::TextWidget) {
            auto widget = std::static_pointer_cast<PDFAnnotationTextWidget>(annotation);
            undoableSetRotation(widget, float(widget->rotation()) + degrees);
        }
    }
}

// Gives the objects one common angle whatever they had before, with the same exclusions as
// rotateObjectsBy. An unknown tag sets them to 0.
void PDFOrvelDocument::setRotationOfObjects(int tag, const QList<std::shared_ptr<OVShape>> &shapes,
                                            const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    const float angle = objectAngleForTag(tag);
    OVNamedUndoStep step(m_undoManager, tr("Set rotation"));
    for (const auto &shape : shapes) {
        if (shape && !shape->group())
            shape->undoableSetRotation(angle);
    }
    for (const auto &annotation : annotations) {
        if (annotation && annotation->kind() == PDFAnnotation::Kind::TextWidget)
            undoableSetRotation(std::static_pointer_cast<PDFAnnotationTextWidget>(annotation), angle);
    }
}

// Keeps every second entry, beginning with the first. With fewer than two pages selected, the run
// from that page, or from page 0, to the end is used instead: in 6 pages {1} grows to {1, 2, 3, 4,
// 5} and becomes {1, 3, 5}. A larger selection is thinned by position, not by page number, so {0,
// 2, 3, 7} becomes {0, 3}.
void PDFOrvelDocument::selectAlternatingPages()
{
    const int count = m_master->pageCount();
    QList<int> selection = m_selectedPageIndexes;
    const int start = selection.isEmpty() ? 0 : selection.first();
    if (selection.size() < 2) {
        selection.clear();
        for (int index = start; index < count; ++index)
            selection.append(index);
    }
    QList<int> alternate;
    for (qsizetype position = 0; position < selection.size(); position += 2)
        alternate.append(selection[position]);
    setSelectedPageIndexes(alternate);
    redisplayWhenShowingLabels();
}

void PDFOrvelDocument::invertPageSelection()
{
    QList<int> inverted;
    // An empty selection stays empty instead of turning into all pages. In 4 pages, {1} becomes
    // {0, 2, 3}.
    if (!m_selectedPageIndexes.isEmpty()) {
        for (int index = 0; index < m_master->pageCount(); ++index) {
            if (!m_selectedPageIndexes.contains(index))
                inverted.append(index);
        }
    }
    setSelectedPageIndexes(inverted);
    redisplayWhenShowingLabels();
}

void PDFOrvelDocument::reverseSelectedPages()
{
    OVNamedUndoStep step(m_undoManager, tr("Reverse Selected Pages"));
    undoableReversePagesWithIndexes(m_selectedPageIndexes);
}

void PDFOrvelDocument::undoableReversePagesWithIndexes(const QList<int> &indexes)
{
    // A second reversal of the same places restores the order, so the undo action is this same
    // call, which registers the redo in its turn. The lambda holds its own copy of the indexes,
    // since the selection may change before it runs.
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, indexes] { undoableReversePagesWithIndexes(indexes); });
    QList<std::shared_ptr<PDFPage>> reversed;
    for (const int index : indexes) {
        if (const std::shared_ptr<PDFPage> page = m_master->pageAtIndex(index))
            reversed.append(page);
    }
    m_pages->reverseOrderOfPagesInArray(reversed);
    // The same positions are selected again, although other pages may now stand in them.
    setSelectedPageIndexes(indexes);
}

void PDFOrvelDocument::renameSourceNames(const QString &name)
{
    OVNamedUndoStep step(m_undoManager,
                         m_selectedPageIndexes.size() == 1 ? tr("Rename source") : tr("Rename sources"));
    for (const int index : m_selectedPageIndexes) {
        if (const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(index))
            undoableSetSourceNameOfPage(name, page);
    }
}

void PDFOrvelDocument::relabelPages(const OVPageRelabelling &relabelling)
{
    OVNamedUndoStep step(m_undoManager,
                         m_selectedPageIndexes.size() == 1 ? tr("Relabel page") : tr("Relabel pages"));
    // One label is made per selected index and the position ties the two lists together, so an
    // index without a page uses up its label and later pages still get theirs.
    const QStringList labels = relabelling.labels(int(m_selectedPageIndexes.size()));
    for (qsizetype position = 0; position < m_selectedPageIndexes.size(); ++position) {
        if (const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(m_selectedPageIndexes[position]))
            undoableSetLabelOfPage(labels[position], page);
    }
    redisplayWhenShowingLabels();
}

// Searches the annotations of the whole master for links whose destination holds this very page
// object. Pages are compared by address, so a copy with equal content would not match, and links
// without a destination are left out.
QList<std::shared_ptr<PDFAnnotationLink>> PDFOrvelDocument::collectLinksDestinedToPage(const PDFPage &page) const
{
    QList<std::shared_ptr<PDFAnnotationLink>> links;
    for (int index = 0; index < m_master->pageCount(); ++index) {
        for (const auto &annotation : m_master->pageAtIndex(index)->annotations()) {
            if (annotation->kind() != PDFAnnotation::Kind::Link)
                continue;
            auto link = std::static_pointer_cast<PDFAnnotationLink>(annotation);
            if (link->destination() && link->destination()->page().get() == &page)
                links.append(std::move(link));
        }
    }
    return links;
}

