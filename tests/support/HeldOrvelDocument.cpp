#include "HeldOrvelDocument.h"

#include "document/PDFOrvelDocument.h"

HeldOrvelDocument::HeldOrvelDocument(const UserDefaults &defaults, OVImposer *imposer)
    : m_document(std::make_unique<PDFOrvelDocument>(defaults, imposer)), m_parts(m_document.get())
{
}

HeldOrvelDocument::~HeldOrvelDocument() = default;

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
