#pragma once

#include "model/annotations/PDFAction_Scripting.h"
#include "platform/pdf/PDFActionNamed.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QUrl>

#include <memory>

class DocumentPagesContext;
class DocumentUndoContext;
class DocumentViewLink;
class PDFAction;
class PDFActionGoTo;
class PDFActionRemoteGoTo;
class PDFActionResetForm;
class PDFActionURL;
class PDFAnnotation;
class PDFDestination;
class PDFOutline;

// What the editor adds to the kit's actions: undoable changes, which register
// their inverse on the undo manager of the document given (the one that owns
// the action, found with actionContainer), mark its master changed and
// announce the change with ObjectAttributesChanged. They name no step.

// The annotation or outline item whose action this very action is, and its
// document: the first annotation of the documents' pages, in order, then the
// first outline item of their masters, depth first. All null for none.
struct OVActionContainer
{
    DocumentPagesContext *document = nullptr;
    std::shared_ptr<PDFAnnotation> annotation;
    std::shared_ptr<PDFOutline> outline;

    explicit operator bool() const { return document; }
};
OVActionContainer actionContainer(const PDFAction &action, const QList<DocumentPagesContext *> &documents);

// Tells the inspectors of the view that action changed.
void propagateChanges(DocumentViewLink &view, const std::shared_ptr<PDFAction> &action);

void undoableSetURL(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                    const std::shared_ptr<PDFActionURL> &action, const QUrl &url);
void undoableSetDestination(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                            const std::shared_ptr<PDFActionGoTo> &action,
                            const std::shared_ptr<PDFDestination> &destination);
// A page index below 0 is refused: nothing changes.
void undoableSetPageIndex(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                          const std::shared_ptr<PDFActionRemoteGoTo> &action, int pageIndex);
void undoableSetPoint(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                      const std::shared_ptr<PDFActionRemoteGoTo> &action, const QPointF &point);
void undoableSetURL(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                    const std::shared_ptr<PDFActionRemoteGoTo> &action, const QUrl &url);
void undoableSetActionName(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                           const std::shared_ptr<PDFActionNamed> &action, PDFActionNamedName name);
void undoableSetFields(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                       const std::shared_ptr<PDFActionResetForm> &action, const QStringList &fields);
void undoableSetFieldsIncludedAreCleared(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                                         const std::shared_ptr<PDFActionResetForm> &action, bool cleared);
