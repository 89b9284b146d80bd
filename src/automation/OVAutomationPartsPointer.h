#pragma once

#include "automation/OVAutomationParts.h"
#include "document/DocumentPartsPointer.h"

// The automation's parts of a document held by a run that can outlive it:
// the parts while the document lives, null from the moment it starts to
// close.
class OVAutomationPartsPointer
{
public:
    // From the whole document, where its type is known: callers pass theirs.
    template <class Whole, class = std::enable_if_t<std::is_base_of_v<DocumentPagesContext, Whole>>>
    OVAutomationPartsPointer(Whole &document) : m_guard(&document), m_parts(document)
    {
    }

    const OVAutomationParts *get() const { return m_guard ? &m_parts : nullptr; }
    const OVAutomationParts *operator->() const { return get(); }
    const OVAutomationParts &operator*() const { return *get(); }
    explicit operator bool() const { return bool(m_guard); }

private:
    // Null once the document starts to close, and with it the parts.
    DocumentPartPointer<DocumentPagesContext> m_guard;
    OVAutomationParts m_parts;
};
