/*
 * Carries out what page scripts ask for by passing it to the document's command families, so that
 * the changes can be undone. Making and removing objects runs inside a ScriptCommand, which ties
 * the errors and the undo step to the calling script. Shapes also have a stacking order:
 * stackingPositionForKindIndex turns a script's index into a place among the page's objects, and
 * keepPlace moves the shape there and does so again on undo and redo. With no document behind it,
 * the requests do nothing or answer null or false.
 */
#include "document/PDFOrvelDocumentPageScripting.h"

#include "document/BoxCommands.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVNamedUndoStep.h"
#include "document/ObjectCommands.h"
#include "document/PageCommands.h"
#include "document/ViewState.h"
#include "model/annotations/PDFAnnotationScriptMaker.h"
#include "model/annotations/PDFAnnotationScriptObject.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeScriptMaker.h"
#include "model/shapes/OVShapeScriptObject.h"
#include "platform/core/UndoManager.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptCommandErrors.h"

#include <QCoreApplication>
#include <QJSEngine>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("Scripting", text); }

// Puts shape back at index of page's objects when undoing its removal,
// which adds it again on top.
void keepPlace(UndoManager &undo, const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page,
               qsizetype index)
{
    // Registers itself, so a run during undo leaves the same move for redo and the reverse. This
    // has to come before the early return below: a shape about to be removed already stands at its
    // index, yet the move must be on the undo stack for when it is added back. The closure shares
    // ownership of the shape, which keeps it alive while it is off the page.
    undo.registerUndo(shape.get(), [&undo, shape, page, index] { keepPlace(undo, shape, page, index); });
    OVPageObjectList objects = page->pageObjects();
    const qsizetype current = objects.indexOf(shape);
    // Nothing to move when the shape is off the page at this moment, when the list has become too
    // short for the index, or when it stands there already.
    if (current < 0 || index >= objects.size() || current == index)
        return;
    objects.move(current, index);
    page->setPageObjects(objects);
}

// Where in page's objects a new shape of kind goes to stand just below the
// index-th shape of that kind; their count or an undefined index is the top.
// Nullopt, with the error reported, for an index past them.
std::optional<qsizetype> stackingPositionForKindIndex(const QJSValue &index, const QString &kind,
                                                      const OVPDFPage &page)
{
    const OVPageObjectList &objects = page.pageObjects();
    if (index.isUndefined())
        return objects.size();
    // Compared as a double, so a fraction such as 1.5 matches no shape and ends in the error below
    // instead of being rounded.
    const double wanted = index.toNumber();
    qsizetype seen = 0;
    // For kind A and objects A, B, A, index 0 gives position 0 and index 1 gives position 2, as B
    // is not counted. A value that is no number skips the loop.
    for (qsizetype position = 0; position < objects.size() && index.isNumber(); ++position) {
        const auto shape = std::dynamic_pointer_cast<OVShape>(objects[position]);
        if (shape && OVShapeScriptObject::kindName(*shape) == kind && double(seen++) == wanted)
            return position;
    }
    // An index equal to the count means the top of the whole page, not just above the last shape
    // of the kind: in the example index 2 gives 3, and index 3 is refused.
    if (index.isNumber() && double(seen) == wanted)
        return objects.size();
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed,
                                tr("Could not find the given %1 in the shapes.").arg(kind));
    return std::nullopt;
}

} // namespace

UndoManager *PDFOrvelDocumentPageScripting::undoManager() const
{
    return m_undo ? &m_undo->undoManager() : nullptr;
}

std::shared_ptr<PDFSelection> PDFOrvelDocumentPageScripting::currentSelection() const
{
    return m_view ? m_view->viewState().currentSelection() : nullptr;
}

void PDFOrvelDocumentPageScripting::setCurrentSelection(const std::shared_ptr<PDFSelection> &selection)
{
    if (m_view)
        m_view->viewState().setCurrentSelection(selection);
}

void PDFOrvelDocumentPageScripting::setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                                          const std::shared_ptr<OVPDFPage> &page)
{
    // This one test stands for the view and the families too, which are used below without their
    // own.
    if (!m_undo)
        return;
    m_families->boxCommands().undoableSetBoundsForBoxOfPage(bounds, box, page);
    m_view->refreshLayouts();
}

void PDFOrvelDocumentPageScripting::setForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page)
{
    if (m_families)
        m_families->boxCommands().undoableSetForcedDisplayBoxOfPage(box, page);
}

void PDFOrvelDocumentPageScripting::rotatePageBy(int degrees, const std::shared_ptr<OVPDFPage> &page)
{
    if (!m_undo)
        return;
    // The step stays open to the end of the method and so takes in the rotation. Its name, for
    // instance "Rotate page by 90 degrees", is looked up in the translation context of
    // PDFOrvelDocument, not the "Scripting" one used by tr above.
    OVNamedUndoStep step(m_undo->undoManager(),
                         QCoreApplication::translate("PDFOrvelDocument", "Rotate page by %1 degrees").arg(degrees));
    m_families->pageCommands().undoableRotatePageBy(page, degrees);
    m_view->refreshLayouts();
}

void PDFOrvelDocumentPageScripting::addAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                                        const std::shared_ptr<OVPDFPage> &page)
{
    if (m_families)
        m_families->objectCommands().undoableAddAnnotationToPageMultiple(annotation, page, false);
}

QJSValue PDFOrvelDocumentPageScripting::shapeObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                                                     const QString &kind) const
{
    QJSValue list = engine.newArray();
    // Counted apart from the page's objects, so skipped ones leave no holes in the array. For a
    // given kind the positions match the indexes that stackingPositionForKindIndex accepts.
    quint32 count = 0;
    for (const auto &object : page->pageObjects()) {
        const auto shape = std::dynamic_pointer_cast<OVShape>(object);
        if (shape && (kind.isEmpty() || OVShapeScriptObject::kindName(*shape) == kind))
            list.setProperty(count++, OVShapeScriptObject::scriptValue(engine, shape));
    }
    return list;
}

QJSValue PDFOrvelDocumentPageScripting::annotationObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                                                          const QString &kind) const
{
    QJSValue list = engine.newArray();
    quint32 count = 0;
    // The script objects can outlive this host, which may be a local variable of its caller, so
    // they share one copy of it.
    const auto host = std::make_shared<PDFOrvelDocumentPageScripting>(*this);
    for (const auto &annotation : page->annotations()) {
        if (kind.isEmpty() || PDFAnnotationScriptObject::kindName(*annotation) == kind)
            list.setProperty(count++, PDFAnnotationScriptObject::scriptValue(engine, annotation, host));
    }
    return list;
}

QJSValue PDFOrvelDocumentPageScripting::makeObject(QJSEngine &engine, const QString &className,
                                                   const QJSValue &properties, const QJSValue &index,
                                                   const std::shared_ptr<OVPDFPage> &page)
{
    if (!m_undo)
        return QJSValue(QJSValue::NullValue);
    if (isScriptShapeClass(className)) {
        // Opened before the index lookup and the making of the shape, so that errors from either
        // fall within this command.
        ScriptCommand command(&engine, &m_undo->undoManager(), tr("Insert shapes"));
        const auto position = stackingPositionForKindIndex(index, className, *page);
        const auto shape = position ? makeShapeFromScript(className, properties, page) : nullptr;
        if (!shape)
            return QJSValue(QJSValue::NullValue);
        // Adding puts the shape on top; keepPlace then moves it down. With three objects and
        // position 1 it lands at 3 and moves to 1. Undo runs the two in reverse, and redo adds
        // first and moves after.
        m_families->objectCommands().undoableAddShapeToPageMultiple(shape, page, false);
        keepPlace(m_undo->undoManager(), shape, page, *position);
        return OVShapeScriptObject::scriptValue(engine, shape);
    }
    ScriptCommand command(&engine, &m_undo->undoManager());
    // The index plays no part for annotations.
    const auto annotation = makeAnnotationFromScript(className, properties, *page);
    if (!annotation)
        return QJSValue(QJSValue::NullValue);
    m_families->objectCommands().undoableAddAnnotationToPageMultiple(annotation, page, false);
    return PDFAnnotationScriptObject::scriptValue(engine, annotation,
                                                  std::make_shared<PDFOrvelDocumentPageScripting>(*this));
}

bool PDFOrvelDocumentPageScripting::removeObject(const QJSValue &object, const std::shared_ptr<OVPDFPage> &page)
{
    // The engine is found through the script object itself, so a plain value, which has no QObject
    // behind it, is answered with false.
    QObject *scriptObject = object.toQObject();
    QJSEngine *engine = scriptObject ? qjsEngine(scriptObject) : nullptr;
    if (!m_undo || !engine)
        return false;
    if (const auto *shapeObject = qobject_cast<OVShapeScriptObject *>(scriptObject)) {
        const auto &shape = shapeObject->shape();
        // A shape of another page, or one already removed, is refused before a command is opened.
        if (!page->pageObjects().contains(shape))
            return false;
        ScriptCommand command(engine, &m_undo->undoManager(), tr("Remove shapes"));
        // Must come before the removal: the index can be read only while the shape is in the list,
        // and undo, running backwards, then adds the shape first and moves it to its place second.
        keepPlace(m_undo->undoManager(), shape, page, page->pageObjects().indexOf(shape));
        m_families->objectCommands().undoableRemoveShapeMultiple(shape, false);
        return true;
    }
    if (const auto *annotationObject = qobject_cast<PDFAnnotationScriptObject *>(scriptObject)) {
        const auto &annotation = annotationObject->annotation();
        if (!page->annotations().contains(annotation))
            return false;
        ScriptCommand command(engine, &m_undo->undoManager());
        m_families->objectCommands().undoableRemoveAnnotationMultiple(annotation, false);
        return true;
    }
    return false;
}
