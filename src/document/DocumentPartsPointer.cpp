/*
 * Shares the cell of the document's own, so nulling reaches every holder.
 */
#include "document/DocumentPartsPointer.h"

#include "document/DocumentParts.h"

DocumentPartsPointer::DocumentPartsPointer(DocumentParts *parts) : m_parts(parts ? parts->m_self : nullptr) {}
