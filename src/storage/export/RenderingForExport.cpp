/*
 * Sets the document's external-target flag for the guard's lifetime and then puts back the value
 * found before, so that an inner guard leaves an outer one's flag set.
 */
#include "RenderingForExport.h"

#include "document/DocumentSettingsContext.h"
#include "document/OVDocumentFlags.h"

RenderingForExport::RenderingForExport(DocumentSettingsContext &document)
    : m_document(document), m_before(document.runtimeFlag(OVRuntimeFlag::RenderTargetIsExternal))
{
    m_document.setRuntimeFlag(OVRuntimeFlag::RenderTargetIsExternal, 1);
}

RenderingForExport::~RenderingForExport()
{
    m_document.setRuntimeFlag(OVRuntimeFlag::RenderTargetIsExternal, m_before);
}
