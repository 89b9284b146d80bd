/*
 * Owns one document and hands it out under the type of whichever part a test asks for. The
 * accessors that return references all lead to the same object, so a change made through one shows
 * through the others, and none may be used after the holder is gone.
 */
#include "HeldOrvelDocument.h"

#include "automation/OVAutomationPartsPointer.h"
#include "document/PDFOrvelDocument.h"

HeldOrvelDocument::HeldOrvelDocument(const UserDefaults &defaults, OVImposer *imposer)
    : m_document(std::make_unique<PDFOrvelDocument>(defaults, imposer))
{
}

// Defaulted here because unique_ptr needs the complete document type to delete it, and the header
// only declares that type.
HeldOrvelDocument::~HeldOrvelDocument() = default;

DocumentParts &HeldOrvelDocument::parts()
{
    return *m_document;
}

DocumentPagesContext &HeldOrvelDocument::pages()
{
    return *m_document;
}

const DocumentPagesContext &HeldOrvelDocument::pages() const
{
    // The unique_ptr does not pass on constness; the return type is what makes this view
    // read-only.
    return *m_document;
}

DocumentUndoContext &HeldOrvelDocument::undo()
{
    return *m_document;
}

DocumentSettingsContext &HeldOrvelDocument::settings()
{
    return *m_document;
}

DocumentImposition &HeldOrvelDocument::imposition()
{
    return *m_document;
}

DocumentNotices &HeldOrvelDocument::notices()
{
    return *m_document;
}

DocumentCommandFamilies &HeldOrvelDocument::families()
{
    return *m_document;
}

DocumentViewLink &HeldOrvelDocument::viewLink()
{
    return *m_document;
}

OVAutomationPartsPointer HeldOrvelDocument::automationParts()
{
    // Unlike its neighbours this returns an object by value, converted from the document.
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
