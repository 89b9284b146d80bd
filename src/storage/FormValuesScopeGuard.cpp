/*
 * Takes a snapshot of form-field values page by page on construction and writes it back on
 * destruction.
 */
#include "storage/FormValuesScopeGuard.h"

#include "model/pages/OVPDFPage_FormValues.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

FormValuesScopeGuard::FormValuesScopeGuard(const PDFDocument &document)
{
    for (int index = 0; index < document.pageCount(); ++index) {
        std::shared_ptr<PDFPage> page = document.pageAtIndex(index);
        if (page && page->hasReadAnnotations())
            m_captured.push_back({page, annotationWidgetFieldNamesAndUserValues(*page)});
    }
}

// The captured shared pointers keep the pages alive, so they can be written to even if the
// document has dropped them.
FormValuesScopeGuard::~FormValuesScopeGuard()
{
    for (const Captured &captured : m_captured)
        setAnnotationWidgetFieldNamesAndUserValues(*captured.page, captured.values);
}
