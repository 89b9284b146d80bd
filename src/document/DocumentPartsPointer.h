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
    template <class Part>
    friend class DocumentPartPointer;
    std::shared_ptr<DocumentParts *const> m_parts;
};

// One narrower interface of a document, held as DocumentPartsPointer holds
// the whole: the part while the document lives, null once it starts to
// close. Made where the document's whole type is known; used where only the
// part's is.
template <class Part>
class DocumentPartPointer
{
public:
    DocumentPartPointer() = default;
    template <class Whole>
    explicit DocumentPartPointer(Whole *document)
        : m_guard(DocumentPartsPointer(document).m_parts), m_part(document)
    {
    }

    Part *get() const { return m_guard && *m_guard ? m_part : nullptr; }
    Part *operator->() const { return get(); }
    Part &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<DocumentParts *const> m_guard;
    Part *m_part = nullptr;
};
