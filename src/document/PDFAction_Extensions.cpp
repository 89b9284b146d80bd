#include "PDFAction_Extensions.h"

#include "document/DocumentParts.h"
#include "document/DocumentPartsPointer.h"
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
void change(DocumentParts &document, const std::shared_ptr<Action> &action,
            void (*again)(DocumentParts &, const std::shared_ptr<Action> &, Arg), Getter getter, Setter setter,
            Arg value)
{
    const DocumentPartsPointer guard(&document);
    document.undoManager().registerUndo(document.documentObject(),
                                        [guard, action, again, old = std::invoke(getter, *action)] {
                                            if (guard)
                                                again(*guard, action, old);
                                        });
    std::invoke(setter, *action, value);
    document.masterPDFDocument().setDirty(true);
    propagateChanges(document, action);
}

} // namespace

OVActionContainer actionContainer(const PDFAction &action, const QList<DocumentParts *> &documents)
{
    for (DocumentParts *document : documents) {
        OVPagesCollection &pages = document->pages();
        for (int index = 0; index < pages.countOfPages(); ++index) {
            const std::shared_ptr<PDFPage> page = pages.objectInPagesAtIndex(index);
            for (const std::shared_ptr<PDFAnnotation> &annotation : page ? page->annotations() : QList<std::shared_ptr<PDFAnnotation>>()) {
                if (annotation->mouseUpAction().get() == &action)
                    return {document, annotation, nullptr};
            }
        }
        const std::shared_ptr<PDFOutline> root = document->masterPDFDocument().outlineRoot();
        for (auto item = root ? root->childAtIndex(0) : nullptr; item; item = nextOutline(*item)) {
            if (item->action().get() == &action)
                return {document, nullptr, item};
        }
    }
    return {};
}

void propagateChanges(DocumentParts &document, const std::shared_ptr<PDFAction> &action)
{
    document.announceObjectChange(QVariant::fromValue(action));
}

void undoableSetURL(DocumentParts &document, const std::shared_ptr<PDFActionURL> &action, const QUrl &url)
{
    change<PDFActionURL, const QUrl &>(document, action, &undoableSetURL, &PDFActionURL::URL, &PDFActionURL::setURL, url);
}

void undoableSetDestination(DocumentParts &document, const std::shared_ptr<PDFActionGoTo> &action,
                            const std::shared_ptr<PDFDestination> &destination)
{
    change<PDFActionGoTo, const std::shared_ptr<PDFDestination> &>(document, action, &undoableSetDestination,
                                                           &PDFActionGoTo::destination,
                                                           &PDFActionGoTo::setDestination, destination);
}

void undoableSetPageIndex(DocumentParts &document, const std::shared_ptr<PDFActionRemoteGoTo> &action,
                          int pageIndex)
{
    if (pageIndex < 0)
        return;
    change<PDFActionRemoteGoTo, int>(document, action, &undoableSetPageIndex, &PDFActionRemoteGoTo::pageIndex,
                                     &PDFActionRemoteGoTo::setPageIndex, pageIndex);
}

void undoableSetPoint(DocumentParts &document, const std::shared_ptr<PDFActionRemoteGoTo> &action,
                      const QPointF &point)
{
    change<PDFActionRemoteGoTo, const QPointF &>(document, action, &undoableSetPoint, &PDFActionRemoteGoTo::point,
                                         &PDFActionRemoteGoTo::setPoint, point);
}

void undoableSetURL(DocumentParts &document, const std::shared_ptr<PDFActionRemoteGoTo> &action,
                    const QUrl &url)
{
    change<PDFActionRemoteGoTo, const QUrl &>(document, action, &undoableSetURL, &PDFActionRemoteGoTo::URL,
                                      &PDFActionRemoteGoTo::setURL, url);
}

void undoableSetActionName(DocumentParts &document, const std::shared_ptr<PDFActionNamed> &action,
                           PDFActionNamedName name)
{
    change<PDFActionNamed, PDFActionNamedName>(document, action, &undoableSetActionName, &PDFActionNamed::name,
                                               &PDFActionNamed::setName, name);
}

void undoableSetFields(DocumentParts &document, const std::shared_ptr<PDFActionResetForm> &action,
                       const QStringList &fields)
{
    change<PDFActionResetForm, const QStringList &>(document, action, &undoableSetFields, &PDFActionResetForm::fields,
                                            &PDFActionResetForm::setFields, fields);
}

void undoableSetFieldsIncludedAreCleared(DocumentParts &document,
                                         const std::shared_ptr<PDFActionResetForm> &action, bool cleared)
{
    change<PDFActionResetForm, bool>(document, action, &undoableSetFieldsIncludedAreCleared,
                                     &PDFActionResetForm::fieldsIncludedAreCleared,
                                     &PDFActionResetForm::setFieldsIncludedAreCleared, cleared);
}
