#pragma once

#include "document/DocumentParts.h"

#include <QObject>
#include <QPointer>

// A document's parts held by work that can outlive the document, such as a
// run under way when its window closes: the parts while the document lives,
// null once it is gone.
class DocumentPartsPointer
{
public:
    DocumentPartsPointer() = default;
    explicit DocumentPartsPointer(DocumentParts *parts)
        : m_object(parts ? parts->documentObject() : nullptr), m_parts(parts)
    {
    }

    DocumentParts *get() const { return m_object ? m_parts : nullptr; }
    DocumentParts *operator->() const { return get(); }
    DocumentParts &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> m_object;
    DocumentParts *m_parts = nullptr;
};
