// The document's side of the creation tools: the armed tool, and the new
// shapes and annotations the editing view makes of its gestures.

#include "PDFOrvelDocument.h"

#include "document/DocumentSignals.h"
#include "document/OVEditingView.h"
#include "document/ObjectCommands.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVShape.h"
#include "platform/core/MainThread.h"
#include "platform/core/SystemInformation.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// The stamps of the user's name and the time the defaults ask for; a link
// does not print.
void finishAnnotationSetup(PDFAnnotation &annotation)
{
    // The two stamps are independent, and neither is touched when its default is off.
    const UserDefaults &defaults = UserDefaults::standard();
    if (defaults.boolForKey(OVDefaultsKeys::UserNameStampAnnotationChanges))
        annotation.setUserName(SystemInformation::fullUserName());
    if (defaults.boolForKey(OVDefaultsKeys::TimeStampAnnotationChanges))
        annotation.setModificationDate(QDateTime::currentDateTime());
    if (annotation.kind() == PDFAnnotation::Kind::Link)
        annotation.setShouldPrint(false);
}

} // namespace

// Does nothing while the document has no editing view, so callers need not test for one.
void PDFOrvelDocument::annotationsChangedOnPage(OVPDFPage &page)
{
    if (m_editingView)
        m_editingView->annotationsChangedOnPage(page);
}

// Changes nothing in the document: it announces the page with an empty list of objects and leaves
// the response to the signal's listeners.
void PDFOrvelDocument::showAnnotationsForEditing(const std::shared_ptr<OVPDFPage> &page)
{
    emit documentSignals().objectsChanged(
        {OVObjectsChange::Kind::MadeOnPage, {}, OVObjectsChange::Presentation::Edited, page});
}

// Must run on the main thread with a non-null shape. The recently used values are applied before
// the shape is added, so it reaches the page with its look in place.
void PDFOrvelDocument::addShape(const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page)
{
    assertMainThread();
    shape->useCommonRecentValues(lastUsedDrawingAttributes());
    m_objectCommands->undoableAddShapeToPageMultiple(shape, page, false);
    setEditingViewNeedsDisplay();
}

// The stamps go on before the annotation is added, so they are there when it reaches the page.
void PDFOrvelDocument::addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                                     const std::shared_ptr<OVPDFPage> &page)
{
    assertMainThread();
    finishAnnotationSetup(*annotation);
    m_objectCommands->undoableAddAnnotationToPageMultiple(annotation, page, false);
    setEditingViewNeedsDisplay();
}

// Differs from addAnnotation() in that the caller names the undo step, the markup goes through
// addMarkupToPage(), and no redraw is asked for here.
void PDFOrvelDocument::addMarkup(const std::shared_ptr<PDFAnnotation> &markup, const std::shared_ptr<OVPDFPage> &page,
                                 const QString &stepName)
{
    assertMainThread();
    finishAnnotationSetup(*markup);
    nameStep(stepName);
    m_objectCommands->addMarkupToPage(markup, page);
}

// Walks every page and resets text fields to an empty string and buttons to state 0 through
// undoable calls. Annotations of other classes match neither cast and keep their values.
void PDFOrvelDocument::clearAllFormFields()
{
    for (int index = 0; index < m_master->pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(index);
        for (const auto &annotation : page->annotations()) {
            if (const auto field = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(annotation))
                undoableSetStringValue(field, QString());
            else if (const auto button = std::dynamic_pointer_cast<PDFAnnotationButtonWidget>(annotation))
                undoableSetButtonWidgetState(button, 0);
        }
        // Called after the inner loop, so a page with many fields is refreshed once.
        annotationsChangedOnPage(*page);
    }
    // The step gets its name even if no field was found.
    nameStep(QCoreApplication::translate("Localizable", "Clear All Form Fields"));
}
