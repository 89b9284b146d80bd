#include "PDFPage.h"

#include "PDFAnnotation.h"
#include "PDFAnnotationCopies.h"
#include "PDFAnnotationDrawing.h"
#include "PDFAnnotationPopup.h"
#include "private/PDFAnnotationReader.h"
#include "PDFDocument.h"
#include "PDFSource.h"
#include "platform/core/MainThread.h"

#include <QPainter>

#include <qpdf/QPDF.hh>

#include <map>
#include <utility>

namespace {

std::weak_ptr<PDFPage> weakPage(const PDFPage &page)
{
    return std::const_pointer_cast<PDFPage>(page.weak_from_this().lock());
}

} // namespace

void PDFPage::loadAnnotations() const
{
    if (m_annotationsLoaded)
        return;
    m_annotationsLoaded = true;
    // Destinations name pages of the source; they lead to the document's
    // pages showing those source pages.
    const PDFLinkObjects::DestinationForObject destinationFor =
        [this](QPDFObjectHandle object, const PDFDestination &read) -> std::shared_ptr<PDFDestination> {
        const int index = m_document ? m_source->pageIndexOfObject(object) : -1;
        return index < 0 ? nullptr : m_document->destinationOnSourcePage(*m_source, index, read);
    };
    // Those added before the file's were read go on top of them.
    const QList<std::shared_ptr<PDFAnnotation>> added =
        std::exchange(m_annotations, PDFAnnotationReader::readPageAnnotations(m_source, m_sourceIndex, destinationFor));
    for (const auto &annotation : std::as_const(m_annotations))
        annotation->m_page = weakPage(*this);
    m_annotations += added;
}

QList<std::shared_ptr<PDFAnnotation>> PDFPage::annotations() const
{
    loadAnnotations();
    return m_annotations;
}

void PDFPage::addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation)
{
    assertMainThread();
    if (!annotation || annotation->page() == this)
        return;
    // The file's own are read when first asked for, not to add one on top:
    // linking an index adds thousands to pages that hold thousands.
    if (PDFPage *previous = annotation->page())
        previous->removeAnnotation(annotation);
    m_annotations.append(annotation);
    annotation->m_page = weakPage(*this);
}

void PDFPage::removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation)
{
    assertMainThread();
    loadAnnotations();
    if (annotation && m_annotations.removeOne(annotation))
        annotation->m_page.reset();
}

std::shared_ptr<PDFAnnotation> PDFPage::annotationAtPoint(const QPointF &point) const
{
    loadAnnotations();
    for (auto it = m_annotations.crbegin(); it != m_annotations.crend(); ++it) {
        if ((*it)->bounds().contains(point))
            return *it;
    }
    return nullptr;
}

void PDFPage::copyAnnotationsTo(PDFPage &page) const
{
    // Annotations nobody read are still those of the file: the copy reads
    // them when asked, and a copy written untouched keeps them as they are.
    if (!hasReadAnnotations()) {
        page.m_annotations.clear();
        page.m_annotationsLoaded = false;
        return;
    }
    loadAnnotations();
    page.m_annotations = PDFAnnotationCopies::copies(m_annotations);
    page.m_annotationsLoaded = true;
    for (const auto &annotation : std::as_const(page.m_annotations))
        annotation->m_page = weakPage(page);
}

void PDFPage::drawAnnotationsWithBox(QPainter *painter, PDFDisplayBox box) const
{
    if (m_displaysAnnotations)
        PDFAnnotationDrawing::drawOnPage(*this, annotations(), painter, box);
}
