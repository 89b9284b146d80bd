#pragma once

#include <memory>

class DocumentParts;
class DocumentPrompt;
class OVImposer;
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

    DocumentParts &parts() { return *m_parts; }
    PDFOrvelDocument &whole() { return *m_document; }
    // As the document's setPrompt, for a fixture that answers the
    // document's questions without its header: prompt must outlive it.
    void setPrompt(DocumentPrompt *prompt);

private:
    std::unique_ptr<PDFOrvelDocument> m_document;
    DocumentParts *m_parts;
};
