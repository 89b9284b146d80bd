/*
 * Finds what an action hangs on and changes an action's attributes undoably. The setters are thin:
 * each hands its own address, a getter and a setter to one template, which registers the inverse,
 * applies the value, marks the master dirty and announces the action. Since the inverse is the
 * public setter itself, undoing runs the same path and registers the redo. Callers need the
 * contexts of the document that owns the action, which the search at the top supplies.
 */
#include "PDFAction_Extensions.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

#include <QVariant>

#include <functional>

namespace {

// Registers the setter again with the old value, sets the new one, marks the
// master changed and announces it.
template <class Action, class Arg, class Getter, class Setter>
void change(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
            const std::shared_ptr<Action> &action,
            void (*again)(DocumentPagesContext &, DocumentUndoContext &, DocumentViewLink &,
                          const std::shared_ptr<Action> &, Arg),
            Getter getter, Setter setter, Arg value)
{
    // The old value is read while the closure is being built, so this has to come before the
    // setter runs. It is stored by value, even where the getter returns a reference. The action is
    // kept alive by its shared pointer, but the three contexts are held by reference and must
    // outlive the undo entry. Values are not compared: setting the present value again still
    // registers an inverse and marks the master dirty.
    undo.undoManager().registerUndo(undo.documentObject(),
                                    [&pages, &undo, &view, action, again, old = std::invoke(getter, *action)] {
                                        again(pages, undo, view, action, old);
                                    });
    std::invoke(setter, *action, value);
    pages.masterPDFDocument().setDirty(true);
    propagateChanges(view, action);
}

} // namespace

OVActionContainer actionContainer(const PDFAction &action, const QList<DocumentPagesContext *> &documents)
{
    // Each document is searched whole, pages and then outline, before the next one. An outline
    // item in the first document is therefore found before an annotation in the second.
    for (DocumentPagesContext *document : documents) {
        OVPagesCollection &pages = document->pages();
        for (int index = 0; index < pages.countOfPages(); ++index) {
            const std::shared_ptr<PDFPage> page = pages.objectInPagesAtIndex(index);
            for (const std::shared_ptr<PDFAnnotation> &annotation : page ? page->annotations() : QList<std::shared_ptr<PDFAnnotation>>()) {
                // Compares addresses, not contents: two actions with the same URL are still
                // different actions.
                if (annotation->mouseUpAction().get() == &action)
                    return {document, annotation, nullptr};
            }
        }
        const std::shared_ptr<PDFOutline> root = document->masterPDFDocument().outlineRoot();
        // The walk starts at the root's first child, so an action on the root itself is not looked
        // at. It ends when there is no next item.
        for (auto item = root ? root->childAtIndex(0) : nullptr; item; item = nextOutline(*item)) {
            if (item->action().get() == &action)
                return {document, nullptr, item};
        }
    }
    return {};
}

void propagateChanges(DocumentViewLink &view, const std::shared_ptr<PDFAction> &action)
{
    // The variant holds a shared pointer to the base PDFAction, whatever kind of action the caller
    // passed, so receivers must ask for that type and cast down from it.
    view.announceObjectChange(QVariant::fromValue(action));
}

void undoableSetURL(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                    const std::shared_ptr<PDFActionURL> &action, const QUrl &url)
{
    // The template arguments spelled out here also pick the right overload of undoableSetURL,
    // which exists for two kinds of action.
    change<PDFActionURL, const QUrl &>(pages, undo, view, action, &undoableSetURL, &PDFActionURL::URL,
                                       &PDFActionURL::setURL, url);
}

void undoableSetDestination(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                            const std::shared_ptr<PDFActionGoTo> &action,
                            const std::shared_ptr<PDFDestination> &destination)
{
    // The inverse keeps the old destination by pointer, not a copy of its contents. Editing that
    // object in place would still show after undo.
    change<PDFActionGoTo, const std::shared_ptr<PDFDestination> &>(pages, undo, view, action, &undoableSetDestination,
                                                                   &PDFActionGoTo::destination,
                                                                   &PDFActionGoTo::setDestination, destination);
}

void undoableSetPageIndex(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                          const std::shared_ptr<PDFActionRemoteGoTo> &action, int pageIndex)
{
    // Refused before anything is registered, so -1 leaves no undo entry behind while 0 is
    // accepted. No upper limit is checked here.
    if (pageIndex < 0)
        return;
    change<PDFActionRemoteGoTo, int>(pages, undo, view, action, &undoableSetPageIndex, &PDFActionRemoteGoTo::pageIndex,
                                     &PDFActionRemoteGoTo::setPageIndex, pageIndex);
}

void undoableSetPoint(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                      const std::shared_ptr<PDFActionRemoteGoTo> &action, const QPointF &point)
{
    change<PDFActionRemoteGoTo, const QPointF &>(pages, undo, view, action, &undoableSetPoint,
                                                 &PDFActionRemoteGoTo::point, &PDFActionRemoteGoTo::setPoint, point);
}

void undoableSetURL(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                    const std::shared_ptr<PDFActionRemoteGoTo> &action, const QUrl &url)
{
    change<PDFActionRemoteGoTo, const QUrl &>(pages, undo, view, action, &undoableSetURL, &PDFActionRemoteGoTo::URL,
                                              &PDFActionRemoteGoTo::setURL, url);
}

void undoableSetActionName(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                           const std::shared_ptr<PDFActionNamed> &action, PDFActionNamedName name)
{
    change<PDFActionNamed, PDFActionNamedName>(pages, undo, view, action, &undoableSetActionName, &PDFActionNamed::name,
                                               &PDFActionNamed::setName, name);
}

void undoableSetFields(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                       const std::shared_ptr<PDFActionResetForm> &action, const QStringList &fields)
{
    // The list is replaced as a whole, and undo brings back the whole former list rather than
    // single names.
    change<PDFActionResetForm, const QStringList &>(pages, undo, view, action, &undoableSetFields,
                                                    &PDFActionResetForm::fields, &PDFActionResetForm::setFields,
                                                    fields);
}

void undoableSetFieldsIncludedAreCleared(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                                         const std::shared_ptr<PDFActionResetForm> &action, bool cleared)
{
    // Registered separately from the list of fields, so changing both leaves two inverses.
    change<PDFActionResetForm, bool>(pages, undo, view, action, &undoableSetFieldsIncludedAreCleared,
                                     &PDFActionResetForm::fieldsIncludedAreCleared,
                                     &PDFActionResetForm::setFieldsIncludedAreCleared, cleared);
}
