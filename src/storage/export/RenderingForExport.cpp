#include "RenderingForExport.h"

#include "document/DocumentParts.h"
#include "document/OVDocumentFlags.h"

RenderingForExport::RenderingForExport(DocumentParts &document)
    : m_document(document), m_before(document.runtimeFlag(OVRuntimeFlag::RenderTargetIsExternal))
{
    m_document.setRuntimeFlag(OVRuntimeFlag::RenderTargetIsExternal, 1);
}

RenderingForExport::~RenderingForExport()
{
    m_document.setRuntimeFlag(OVRuntimeFlag::RenderTargetIsExternal, m_before);
}
