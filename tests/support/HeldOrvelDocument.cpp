#include "HeldOrvelDocument.h"

#include "document/PDFOrvelDocument.h"

HeldOrvelDocument::HeldOrvelDocument(const UserDefaults &defaults, OVImposer *imposer)
    : m_document(std::make_unique<PDFOrvelDocument>(defaults, imposer))
{
}

HeldOrvelDocument::~HeldOrvelDocument() = default;

DocumentParts &HeldOrvelDocument::parts()
{
    return *m_document;
}

void HeldOrvelDocument::setPrompt(DocumentPrompt *prompt)
{
    m_document->setPrompt(prompt);
}

void HeldOrvelDocument::setEditingView(OVEditingView *view)
{
    m_document->setEditingView(view);
}

const OVImposingDocumentDelegate &HeldOrvelDocument::imposingDelegate() const
{
    return *m_document;
}
