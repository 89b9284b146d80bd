#pragma once

#include "document/DocumentCommandFamilies.h"
#include "document/DocumentImposition.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"

#include <QString>

#include <memory>

class OVPDFPage;
class OVShape;
class PDFAnnotation;
struct OVLastUsedDrawingAttributes;

// One window's document as the code around it works on it across its parts:
// the new objects the user makes, which span its pages, its undo history and
// its view. Each narrower interface it joins serves a file that needs no
// more: its pages, its command families, what it tells and asks, its undo
// history, settings, imposition and what it keeps of its editing view.
// PDFOrvelDocument implements it.
class DocumentParts : public DocumentUndoContext,
                      public DocumentSettingsContext,
                      public DocumentImposition,
                      public DocumentViewLink,
                      public DocumentPagesContext,
                      public DocumentNotices,
                      public DocumentCommandFamilies
{
public:
    ~DocumentParts() override { letGoOfHolders(); }

    // The attributes new shapes and annotations take.
    virtual OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() = 0;
    // New objects the user made, each one undo step: shape and annotation
    // with the last-used attributes and the user's stamp, markup in the step
    // named stepName.
    virtual void addShape(const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page) = 0;
    virtual void addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                               const std::shared_ptr<OVPDFPage> &page) = 0;
    virtual void addMarkup(const std::shared_ptr<PDFAnnotation> &markup, const std::shared_ptr<OVPDFPage> &page,
                           const QString &stepName) = 0;
    // Empties every text field and turns every button off, as one step.
    virtual void clearAllFormFields() = 0;

protected:
    // From here on every DocumentPartsPointer to the document reads null. The
    // document calls it as it starts to close, before any of its members goes.
    void letGoOfHolders() { *m_self = nullptr; }

private:
    friend class DocumentPartsPointer;
    const std::shared_ptr<DocumentParts *> m_self = std::make_shared<DocumentParts *>(this);
};
