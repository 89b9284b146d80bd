#pragma once

#include <memory>

class DocumentParts;

// A document's parts held by work that can outlive the document, such as a
// run under way when its window closes: the parts while the document lives,
// null from the moment it starts to close.
class DocumentPartsPointer
{
public:
    DocumentPartsPointer() = default;
    explicit DocumentPartsPointer(DocumentParts *parts);

    DocumentParts *get() const { return m_parts ? *m_parts : nullptr; }
    DocumentParts *operator->() const { return get(); }
    DocumentParts &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<DocumentParts *const> m_parts;
};
