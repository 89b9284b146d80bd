#pragma once

#include "automation/OVAutomationParts.h"
#include "document/DocumentPartsPointer.h"

#include <optional>

// The automation's parts of a document held by a run that can outlive it:
// the parts while the document lives, null from the moment it starts to
// close.
class OVAutomationPartsPointer
{
public:
    OVAutomationPartsPointer() = default;
    // From the whole document, where its type is known: callers pass theirs.
    template <class Whole, class = std::enable_if_t<std::is_base_of_v<DocumentPagesContext, Whole>>>
    OVAutomationPartsPointer(Whole &document) : m_guard(&document), m_parts(document)
    {
    }

    OVAutomationPartsPointer(const OVAutomationPartsPointer &) = default;
    // The parts are references: held anew, not assigned through.
    OVAutomationPartsPointer &operator=(const OVAutomationPartsPointer &other)
    {
        m_guard = other.m_guard;
        m_parts.reset();
        if (other.m_parts)
            m_parts.emplace(*other.m_parts);
        return *this;
    }

    const OVAutomationParts *get() const { return m_guard && m_parts ? &*m_parts : nullptr; }
    const OVAutomationParts *operator->() const { return get(); }
    const OVAutomationParts &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    // Null once the document starts to close, and with it the parts.
    DocumentPartPointer<DocumentPagesContext> m_guard;
    std::optional<OVAutomationParts> m_parts;
};
