#pragma once

#include "document/DocumentImposition.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"

#include <QList>
#include <QString>

#include <memory>

class BoxCommands;
class DocumentPrompt;
class DocumentSignals;
class OVPagesCollection;
class OVPDFDocument;
class OVPDFPage;
class OVShape;
class ObjectCommands;
class OutlineCommands;
class PageCommands;
class PDFAnnotation;
struct OVLastUsedDrawingAttributes;

// One window's document as the code around it works on it across its parts:
// its master, the pages and their selection, the collaborators that carry its
// commands, the new objects the user made and the signals that tell of its
// changes, besides its undo history, settings, imposition and what it keeps
// of its editing view, each a narrower interface of its own that a file
// needing no more takes instead.
// PDFOrvelDocument implements it. A file that needs no more of the document
// includes this header instead of the document's, and is not rebuilt when
// the document's own state changes.
class DocumentParts : public DocumentUndoContext,
                      public DocumentSettingsContext,
                      public DocumentImposition,
                      public DocumentViewLink
{
public:
    ~DocumentParts() override { letGoOfHolders(); }

    // What the document tells of its changes, to connect to and to emit.
    virtual DocumentSignals &documentSignals() = 0;
    // A new identifier per document, which tells open documents apart.
    virtual const QString &sessionID() const = 0;

    virtual OVPDFDocument &masterPDFDocument() = 0;
    virtual const OVPDFDocument &masterPDFDocument() const = 0;
    // Asks and tells the user about the document.
    virtual DocumentPrompt &prompt() = 0;
    virtual void showAlertMessage(const QString &text) = 0;
    // The attributes new shapes and annotations take.
    virtual OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() = 0;

    virtual OVPagesCollection &pages() = 0;
    // The master pages selected in the pages list: ascending indexes.
    virtual const QList<int> &selectedPageIndexes() const = 0;
    // Selects the master pages at indexes in the pages list.
    virtual void setSelectedPageIndexes(const QList<int> &indexes) = 0;
    virtual ObjectCommands &objectCommands() = 0;
    virtual OutlineCommands &outlineCommands() = 0;
    virtual PageCommands &pageCommands() = 0;
    virtual BoxCommands &boxCommands() = 0;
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
