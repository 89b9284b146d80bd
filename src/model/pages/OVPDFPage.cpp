/*
 * Keeps the editable state of a page over its source page: first-read geometry, label template,
 * scaling choices and drawing objects. Labels, scale factors and the box to show are worked out
 * from that state on request. The first-read geometry is captured by originals(), which the
 * setters of boxes and rotation call ahead of the change. Changes made through the overrides raise
 * the owning document's dirty flag, while settings and undo are reached through services(), which
 * is null for a page without a document or delegate.
 */
#include "OVPDFPage.h"

#include "OVBarePageServices.h"
#include "OVPDFDocument.h"
#include "OVPageLabelTemplate.h"
#include "OVPageObject.h"
#include "PDFOrvelDocumentServices.h"
#include "foundation/OVNotFound.h"
#include "platform/core/MainThread.h"
#include "platform/core/UndoManagerUndoableSet.h"
#include "platform/pdf/PDFQuarterTurn.h"

namespace {

// Each value also serves as the index into the five-element box arrays, so loops over this list
// fill them completely.
constexpr PDFDisplayBox kBoxes[] = {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                    PDFDisplayBox::Trim, PDFDisplayBox::Art};

const QString kCurrentPageNumberVariable = QStringLiteral("$currentPageNumber");

} // namespace

// The label starts as the page number variable, so a page that never goes through finishSetup()
// still shows its number.
OVPDFPage::OVPDFPage(std::shared_ptr<PDFSource> source, int sourceIndex)
    : PDFPage(std::move(source), sourceIndex), m_forcedDisplayBox(OVNotFound),
      m_privateLabel(kCurrentPageNumberVariable)
{
}

OVPDFPage::~OVPDFPage() = default;

std::shared_ptr<OVPDFPage> OVPDFPage::self()
{
    // The page must already be held by a shared_ptr, otherwise shared_from_this() throws; it
    // cannot be called from the constructor.
    return std::static_pointer_cast<OVPDFPage>(shared_from_this());
}

OVPDFDocument *OVPDFPage::orvelDocument() const
{
    // Null both outside a document and inside one that is not an OVPDFDocument.
    return qobject_cast<OVPDFDocument *>(document());
}

PDFOrvelDocumentServices *OVPDFPage::services() const
{
    const OVPDFDocument *document = orvelDocument();
    return document ? document->delegate() : nullptr;
}

void OVPDFPage::finishSetup()
{
    m_forcedDisplayBox = OVNotFound;
    m_pageObjects.clear();
    // The next call to originals() takes the geometry as it stands then.
    m_originals.reset();
    // A label the file gives stays with the page wherever it moves; without
    // one the page shows its number.
    const int index = rawIndexInDocument();
    const QString fileLabel = index == OVNotFound ? QString() : document()->pageLabelAtIndex(index);
    // Null, not empty, is tested: an empty label given by the file is kept.
    m_privateLabel = fileLabel.isNull() ? kCurrentPageNumberVariable : fileLabel;
}

std::shared_ptr<PDFPage> OVPDFPage::copy() const
{
    auto page = std::make_shared<OVPDFPage>(source(), sourcePageIndex());
    copyPropertiesTo(*page);
    // Runs after the base properties are copied, so these fields have the last word over anything
    // that step sets in them.
    copyFieldsTo(*page);
    return page;
}

QByteArray OVPDFPage::ownLayersDataRepresentation() const
{
    // Declared before the document that points to it, so it is destroyed after it.
    OVBarePageServices bare;
    OVPDFDocument alone;
    alone.setDelegate(&bare);
    // A copy goes in, so this page stays in its own document.
    alone.insertPageAtIndex(copy(), 0);
    return alone.dataRepresentation();
}

void OVPDFPage::copyFieldsTo(OVPDFPage &page) const
{
    page.m_sourceName = m_sourceName;
    page.m_forcedDisplayBox = m_forcedDisplayBox;
    // Going through originals() captures them now if that has not happened yet. The copy therefore
    // gets this page's first-read geometry even when its own boxes have since been changed, and
    // hasFirstReadGeometry() is false for both pages afterwards.
    page.m_originals = originals();
    page.m_userRotation = m_userRotation;
    page.m_userBoxes = m_userBoxes;
    page.m_scalesToCurrentMediaBox = m_scalesToCurrentMediaBox;
    page.m_scalesProportionately = m_scalesProportionately;
    page.m_proportionateScalingAlignment = m_proportionateScalingAlignment;
    page.m_privateLabel = m_privateLabel;
    page.m_nonZeroDisplayBoxes = m_nonZeroDisplayBoxes;
    page.m_detached = m_detached;
    page.m_pageObjects.clear();
    for (const auto &object : m_pageObjects) {
        std::shared_ptr<OVPageObject> copied = object->copyObject();
        // The objects are copied one by one and attached to the new page, so editing them there
        // leaves this page's objects alone.
        copied->setPage(&page);
        page.m_pageObjects.append(copied);
    }
}

QString OVPDFPage::description() const
{
    return QStringLiteral("OVPDFPage, page %1 of its source\n\tSource: %2\n\tForcedDisplayBox: %3")
        .arg(sourcePageIndex() + 1)
        .arg(m_sourceName)
        .arg(m_forcedDisplayBox);
}

OVPDFPage::Originals &OVPDFPage::originals() const
{
    // Filled once and then reused. The returned reference leads to the stored values, which is how
    // setOriginalRotation() and setOriginalBoundsForBox() overwrite them.
    if (!m_originals) {
        Originals originals;
        originals.rotation = float(rotation());
        for (PDFDisplayBox box : kBoxes)
            originals.boxes[size_t(box)] = boundsForBox(box);
        m_originals = originals;
    }
    return *m_originals;
}

float OVPDFPage::originalRotation() const
{
    return originals().rotation;
}

void OVPDFPage::setOriginalRotation(float degrees)
{
    assertMainThread();
    originals().rotation = float(PDFQuarterTurnDegrees(degrees));
}

QRectF OVPDFPage::originalBoundsForBox(PDFDisplayBox box) const
{
    return originals().boxes[size_t(box)];
}

void OVPDFPage::setOriginalBoundsForBox(const QRectF &bounds, PDFDisplayBox box)
{
    assertMainThread();
    originals().boxes[size_t(box)] = bounds;
}

void OVPDFPage::restoreGeometry(float originalRotation, const std::array<QRectF, 5> &originalBoxes, float rotation,
                                const std::array<QRectF, 5> &boxes)
{
    assertMainThread();
    // Set before the current geometry, because setRotation() and setBoundsForBox() below call
    // originals(), which would otherwise capture the page's present values.
    m_originals = Originals{float(PDFQuarterTurnDegrees(originalRotation)), originalBoxes};
    const int turn = PDFQuarterTurnDegrees(rotation);
    if (boxes[size_t(PDFDisplayBox::Media)].normalized().isEmpty()) {
        setRotation(turn);
        for (PDFDisplayBox box : kBoxes)
            setBoundsForBox(boxes[size_t(box)], box);
        return;
    }
    // Every value the file holds is replaced, so it need not be read.
    PDFPageGeometry geometry;
    geometry.setRotation(turn);
    for (PDFDisplayBox box : kBoxes)
        geometry.setBoundsForBox(boxes[size_t(box)], box);
    // This bypasses the page's own setters, so the box mask and the dirty flag are brought up to
    // date by hand.
    setGeometry(geometry);
    updateNonZeroDisplayBoxes();
    markDirtyIfAppropriate();
}

QSizeF OVPDFPage::rawScale() const
{
    const QSizeF original = originalBoundsForBox(PDFDisplayBox::Media).size();
    const QSizeF current = boundsForBox(PDFDisplayBox::Media).size();
    // A side the original box does not have cannot be scaled from.
    const double width = original.width() > 0 ? current.width() / original.width() : 1.0;
    const double height = original.height() > 0 ? current.height() / original.height() : 1.0;
    const int turn = rotation();
    // The boxes are unrotated, so a quarter turn swaps the factors. An original of 600 by 800
    // changed to 300 by 800 gives 0.5 and 1, and on a page turned by 90 degrees 1 and 0.5.
    return turn == 90 || turn == 270 ? QSizeF(height, width) : QSizeF(width, height);
}

QSizeF OVPDFPage::scale() const
{
    const QSizeF factors = rawScale();
    if (!m_scalesProportionately)
        return factors;
    // The smaller factor keeps the content inside the box both ways: 0.5 and 1 become 0.5 and 0.5.
    const double smaller = std::min(factors.width(), factors.height());
    return QSizeF(smaller, smaller);
}

// Without services there is no undo manager, so the value is simply set. Otherwise the getter
// supplies the value to go back to, and the setter is wrapped so that the view is redrawn after it
// runs.
template <class Value>
void OVPDFPage::undoableSetField(Value (OVPDFPage::*getter)() const, void (OVPDFPage::*setter)(Value), Value value)
{
    PDFOrvelDocumentServices *documentServices = services();
    if (!documentServices) {
        (this->*setter)(value);
        return;
    }
    undoableSet(documentServices->undoManager(), self(), getter,
                [setter](OVPDFPage &page, Value changed) {
                    (page.*setter)(changed);
                    // Looked up again at each run, since by the time of an undo the page may be in
                    // another document or in none.
                    if (PDFOrvelDocumentServices *pageServices = page.services())
                        pageServices->setEditingViewNeedsDisplay();
                },
                value);
}

void OVPDFPage::undoableSetScalesToCurrentMediaBox(bool scales)
{
    undoableSetField(&OVPDFPage::scalesToCurrentMediaBox, &OVPDFPage::setScalesToCurrentMediaBox, scales);
}

void OVPDFPage::undoableSetScalesProportionately(bool proportionately)
{
    undoableSetField(&OVPDFPage::scalesProportionately, &OVPDFPage::setScalesProportionately, proportionately);
}

void OVPDFPage::undoableSetProportionateScalingAlignment(int alignment)
{
    undoableSetField(&OVPDFPage::proportionateScalingAlignment, &OVPDFPage::setProportionateScalingAlignment,
                     alignment);
}

QString OVPDFPage::label() const
{
    const PDFDocument *pdf = document();
    const QVariantMap attributes = pdf ? pdf->documentAttributes() : QVariantMap();
    const int number = userIndexInDocument();
    // On the third of ten pages, "Page $currentPageNumber of $totalPages" becomes "Page 3 of 10".
    // Outside a document only the source name can have a value.
    return OVExpandPageLabel(
        m_privateLabel,
        {{QStringLiteral("$title"), attributes.value(PDFDocumentTitleAttribute).toString()},
         {QStringLiteral("$author"), attributes.value(PDFDocumentAuthorAttribute).toString()},
         {QStringLiteral("$subject"), attributes.value(PDFDocumentSubjectAttribute).toString()},
         {QStringLiteral("$sourceName"), m_sourceName},
         {kCurrentPageNumberVariable, number == OVNotFound ? QString() : QString::number(number)},
         {QStringLiteral("$totalPages"), pdf ? QString::number(pdf->pageCount()) : QString()}});
}

int OVPDFPage::rawIndexInDocument() const
{
    const PDFDocument *pdf = document();
    const int index = pdf ? pdf->indexForPage(this) : -1;
    // The document's negative index for an unknown page becomes OVNotFound, the one value callers
    // test for.
    return index < 0 ? OVNotFound : index;
}

int OVPDFPage::userIndexInDocument() const
{
    const int index = rawIndexInDocument();
    // OVNotFound is passed on untouched, as adding 1 would make it look like a page number.
    return index == OVNotFound ? OVNotFound : index + 1;
}

void OVPDFPage::updateNonZeroDisplayBoxes()
{
    // Each box is judged as it now stands, so setting one box leaves the
    // bits of the others true.
    const QRectF media = boundsForBox(PDFDisplayBox::Media);
    const QRectF crop = boundsForBox(PDFDisplayBox::Crop);
    int mask = 0;
    for (PDFDisplayBox box : {PDFDisplayBox::Crop, PDFDisplayBox::Bleed, PDFDisplayBox::Trim, PDFDisplayBox::Art}) {
        const QRectF bounds = boundsForBox(box);
        // The crop box is measured against the media box, the other three against the crop box.
        const QRectF parent = box == PDFDisplayBox::Crop ? media : crop;
        // With the crop, bleed and art boxes equal to the media box and a smaller trim box, only
        // bit 2 is set and the mask is 4. A box without width and height counts as not set.
        if (!bounds.isNull() && bounds != parent && bounds != media)
            mask |= 1 << (int(box) - 1);
    }
    m_nonZeroDisplayBoxes = mask;
}

bool OVPDFPage::hasModifiedSecondaryDisplayBoxes() const
{
    for (PDFDisplayBox box : {PDFDisplayBox::Crop, PDFDisplayBox::Bleed, PDFDisplayBox::Trim, PDFDisplayBox::Art}) {
        // On a page whose geometry was never changed, the originals are captured during this
        // comparison and so match.
        if (boundsForBox(box) != originalBoundsForBox(box))
            return true;
    }
    return false;
}

void OVPDFPage::markDirtyIfAppropriate() const
{
    // A page outside an OVPDFDocument has no flag to raise, and the call does nothing.
    if (OVPDFDocument *document = orvelDocument())
        document->setDirty(true);
}

void OVPDFPage::setBoundsForBox(const QRectF &bounds, PDFDisplayBox box)
{
    originals();
    PDFPage::setBoundsForBox(bounds, box);
    // The whole mask is worked out again because a new crop or media box can also change the bits
    // of the other boxes.
    updateNonZeroDisplayBoxes();
    markDirtyIfAppropriate();
}

void OVPDFPage::setRotation(int degrees)
{
    assertMainThread();
    originals();
    PDFPage::setRotation(degrees);
    markDirtyIfAppropriate();
}

void OVPDFPage::addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation)
{
    assertMainThread();
    // Returning here keeps a null annotation from marking the document as changed.
    if (!annotation)
        return;
    PDFPage::addAnnotation(annotation);
    markDirtyIfAppropriate();
}

void OVPDFPage::removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation)
{
    assertMainThread();
    PDFPage::removeAnnotation(annotation);
    markDirtyIfAppropriate();
}

void OVPDFPage::setDisplaysAnnotations(bool displays)
{
    assertMainThread();
    PDFPage::setDisplaysAnnotations(displays);
    markDirtyIfAppropriate();
}

PDFPageGeometry OVPDFPage::geometryForWritingToDisk() const
{
    PDFPageGeometry geometry;
    const Originals &original = originals();
    geometry.setRotation(int(original.rotation));
    geometry.setBoundsForBox(boundsForBox(PDFDisplayBox::Media), PDFDisplayBox::Media);
    for (PDFDisplayBox box : kBoxes)
        geometry.setBoundsForBox(original.boxes[size_t(box)], box);
    return geometry;
}

PDFDisplayBox OVPDFPage::effectiveDisplayBox() const
{
    const PDFOrvelDocumentServices *documentServices = services();
    // Without a delegate there is no view to ask, so the crop box is used.
    if (!documentServices)
        return PDFDisplayBox::Crop;
    // Tested before the render target, so imposed sheets keep their box when printing or exporting
    // too.
    if (documentServices->editingViewShowsImposedDocument()) {
        // The range check comes before the cast to the enum; a value that names none of the five
        // boxes gives way to the imposed document's box.
        return m_forcedDisplayBox >= 0 && m_forcedDisplayBox <= int(PDFDisplayBox::Art)
                   ? PDFDisplayBox(m_forcedDisplayBox)
                   : documentServices->imposedDocumentDisplayBox();
    }
    if (documentServices->renderTargetIsExternal())
        return PDFDisplayBox::Media;
    return documentServices->editingViewDisplayBox();
}

QRectF OVPDFPage::effectiveBoundsForBox(PDFDisplayBox box) const
{
    // The media box's transform is used whatever box is asked for. With an unrotated media box
    // starting at (10, 10), a crop box starting at (30, 40) comes out starting at (20, 30).
    return transformForBox(PDFDisplayBox::Media).mapRect(boundsForBox(box));
}
