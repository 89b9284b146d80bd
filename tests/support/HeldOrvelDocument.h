#pragma once

#include <memory>

class DocumentCommandFamilies;
class DocumentImposition;
class DocumentNotices;
class DocumentPagesContext;
class DocumentParts;
class DocumentPrompt;
class DocumentSettingsContext;
class DocumentUndoContext;
class DocumentViewLink;
class OVAutomationPartsPointer;
class OVEditingView;
class OVImposer;
class OVImposingDocumentDelegate;
class PDFOrvelDocument;
class UserDefaults;

// A document for tests that work on its parts only, so that they do not
// compile against the document's own header and are not rebuilt when it
// changes. whole() is for the checks that need the document itself: its
// signals, or a window or view that takes it.
class HeldOrvelDocument
{
public:
    // As PDFOrvelDocument's constructor: defaults and imposer must outlive it.
    explicit HeldOrvelDocument(const UserDefaults &defaults, OVImposer *imposer = nullptr);
    ~HeldOrvelDocument();
    HeldOrvelDocument(const HeldOrvelDocument &) = delete;
    HeldOrvelDocument &operator=(const HeldOrvelDocument &) = delete;

    DocumentParts &parts();
    // Its parts one by one, for checks that need no more of it.
    DocumentPagesContext &pages();
    const DocumentPagesContext &pages() const;
    DocumentUndoContext &undo();
    DocumentSettingsContext &settings();
    DocumentImposition &imposition();
    DocumentNotices &notices();
    DocumentCommandFamilies &families();
    DocumentViewLink &viewLink();
    // The parts the automation works on, held as a run holds them.
    OVAutomationPartsPointer automationParts();
    PDFOrvelDocument &whole() { return *m_document; }
    // The document as the sheets imposed from its master ask it for their
    // settings.
    const OVImposingDocumentDelegate &imposingDelegate() const;

    // What a window would give the document: who answers its questions, and
    // the view that shows it (null for none). Neither is owned.
    void setPrompt(DocumentPrompt *prompt);
    void setEditingView(OVEditingView *view);

private:
    std::unique_ptr<PDFOrvelDocument> m_document;
};
