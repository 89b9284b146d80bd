/*
 * Decides what choosing a creation tool does: arm it for a later gesture, create at once over
 * selected text, or start a freehand sketch. An armed tool lives in the view state as a type and a
 * trigger, and createWithCurrentTool reads both back from there to pick the creator method. The
 * arming functions end a sketch in progress before they arm or create anything.
 */
#include "OVCreationTools.h"

#include "OVAnnotationCreator.h"
#include "OVPDFView.h"
#include "OVShapeCreator.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/ViewState.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFSelection.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

namespace {

// Without a trigger the fallback counts; a trigger whose data is no number gives 0, as QVariant's
// toInt does.
int tagOf(const QAction *trigger, int fallback)
{
    return trigger ? trigger->data().toInt() : fallback;
}

// Placeholders the user replaces in the inspector.
QUrl webLinkPlaceholder()
{
    return QUrl(QStringLiteral("https://www.example.com/"));
}

// Gives a file URL with a full path in the user's home directory; nothing checks that the file
// exists.
QUrl fileLinkPlaceholder()
{
    return QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("myfile.name")));
}

QUrl mailLinkPlaceholder()
{
    return QUrl(QStringLiteral("mailto:someone@example.com"));
}

bool hasText(const std::shared_ptr<PDFSelection> &selection)
{
    return selection && !selection->isEmpty();
}

} // namespace

// The view state is dereferenced here, so the view must already have one.
OVCreationTools::OVCreationTools(OVPDFView &view, const OVCreationGesture &gesture)
    : m_view(view), m_viewState(*view.viewState()), m_gesture(gesture)
{
}

void OVCreationTools::armTool(int type, QAction *trigger)
{
    using Tool = ViewState;
    // The tools are told apart partly by ranges of their numbers, so renumbering them in ViewState
    // can change the path they take. Stamp, choice and button are tested by name ahead of the
    // annotation range, so they get the path for tools placed at the press wherever their numbers
    // lie. A type that matches nothing leaves the armed tool as it was.
    if (type >= Tool::TextBoxTool && type <= Tool::LineTool)
        armShapeTool(type, trigger);
    else if (type == Tool::FreehandTool)
        armFreehandTool(type, trigger, QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    else if (type == Tool::PolyLineTool)
        armFreehandTool(type, trigger, false);
    else if (type == Tool::StampTool || type == Tool::ChoiceTool || type == Tool::ButtonTool)
        armMouseDownAnnotationTool(type, trigger);
    else if (type >= Tool::MarkupTool && type <= Tool::FreeTextTool)
        armAnnotationTool(type, trigger);
}

void OVCreationTools::endFreehandCreation()
{
    if (m_view.creatingFreehandObject())
        m_view.endFreehandCreation();
}

// Both values are needed later: createWithCurrentTool picks the method by the type and takes the
// tag from the trigger.
void OVCreationTools::arm(int type, QAction *trigger)
{
    m_viewState.setCurrentActionTrigger(trigger);
    m_viewState.setCurrentActionType(type);
}

void OVCreationTools::armAnnotationTool(int type, QAction *trigger)
{
    endFreehandCreation();
    if (!hasText(m_viewState.currentSelection())) {
        m_view.setTrackingCrosshairCursor(true);
        arm(type, trigger);
        return;
    }
    // Over selected text the tool acts at once and stays unarmed. Markups
    // and notes leave the text selected for the next one.
    OVAnnotationCreator creator(m_view, *m_view.masterDocument(), m_gesture);
    // The tag comes from the trigger passed in, because nothing has been armed and the view state
    // may still hold another tool's trigger.
    switch (type) {
    case ViewState::MarkupTool:
        creator.markupSelectionWithType(tagOf(trigger, 0));
        return;
    case ViewState::NoteTool:
        creator.addTextAnnotationOfType(tagOf(trigger, 0));
        return;
    default:
        break;
    }
    // createWithCurrentTool takes its type from the view state, so the type is lent to it and the
    // former one put back. The trigger need not be lent, since a tag is passed on only for markups
    // and notes, which have returned above.
    const int armed = m_viewState.currentActionType();
    m_viewState.setCurrentActionType(type);
    createWithCurrentTool();
    m_viewState.setCurrentActionType(armed);
    // Cleared only now, because the creator places its annotation over this selection.
    m_viewState.setCurrentSelection(nullptr);
}

// Arms even over selected text, unlike armAnnotationTool, since these tools wait for a press.
void OVCreationTools::armMouseDownAnnotationTool(int type, QAction *trigger)
{
    endFreehandCreation();
    if (type == ViewState::ChoiceTool)
        m_viewState.setCurrentSelection(nullptr);
    m_view.setTrackingCrosshairCursor(true);
    arm(type, trigger);
}

void OVCreationTools::armShapeTool(int type, QAction *trigger)
{
    // What the user had before the mode changes it.
    const bool browsing = m_view.viewMode() == OVPDFView::Browse;
    // Holding the shared pointer keeps the selection alive should the mode change drop it from the
    // view state.
    const std::shared_ptr<PDFSelection> selection = m_viewState.currentSelection();
    m_view.setViewMode(OVPDFView::Shapes);
    endFreehandCreation();
    if (!m_view.activePageObject().isNull())
        m_view.setActivePageObject({});
    // Text selected while browsing gets its shape at once. From any other mode the tool is armed,
    // even if text was selected.
    if (browsing && hasText(selection)) {
        // Put back for the creation and cleared again after it, as the mode change may have
        // removed it.
        m_viewState.setCurrentSelection(selection);
        m_viewState.setCurrentActionType(type);
        createWithCurrentTool();
        m_viewState.setCurrentSelection(nullptr);
        m_view.viewLink()->setEditingViewNeedsDisplay();
        return;
    }
    m_view.setTrackingCrosshairCursor(true);
    arm(type, trigger);
    m_view.viewLink()->setEditingViewNeedsDisplay();
}

// Sticky creation registers nothing until it ends; the view switches
// registration back on before it adds the sketch.
void OVCreationTools::armFreehandTool(int type, QAction *trigger, bool sticky)
{
    m_view.setViewMode(OVPDFView::Shapes);
    // Has to come before registration is disabled below, so that ending an earlier sketch does not
    // switch registration back on for the new one.
    endFreehandCreation();
    if (!m_view.activePageObject().isNull())
        m_view.setActivePageObject({});
    m_viewState.setCurrentSelection(nullptr);
    m_view.setTrackingCrosshairCursor(false);
    arm(type, trigger);
    // Done before the sketch starts, so that nothing in it is registered. Only a freehand tool
    // armed with Alt held gets here; armTool passes false for the polyline.
    if (sticky)
        m_view.undoContext()->undoManager().disableUndoRegistration();
    m_view.startFreehandCreation(sticky);
    m_view.viewLink()->setEditingViewNeedsDisplay();
}

// Creates one object of the current gesture with the tool in the view state. Without a trigger the
// tag is 0, which for a markup means highlight.
void OVCreationTools::createWithCurrentTool()
{
    using Tool = ViewState;
    OVAnnotationCreator annotations(m_view, *m_view.masterDocument(), m_gesture);
    OVShapeCreator shapes(m_view, *m_view.masterDocument(), m_gesture);
    const int tag = tagOf(m_viewState.currentActionTrigger(), 0);
    switch (m_viewState.currentActionType()) {
    case Tool::MarkupTool: annotations.markupSelectionWithType(tag); break;
    case Tool::InternalLinkTool: annotations.addInternalPDFLink(); break;
    case Tool::ExternalLinkTool: annotations.addExternalPDFLink(); break;
    case Tool::WebLinkTool: annotations.addURLLink(webLinkPlaceholder()); break;
    case Tool::FileLinkTool: annotations.addURLLink(fileLinkPlaceholder()); break;
    case Tool::MailLinkTool: annotations.addURLLink(mailLinkPlaceholder()); break;
    case Tool::NoteTool: annotations.addTextAnnotationOfType(tag); break;
    case Tool::FormFieldTool: annotations.addFormField(); break;
    case Tool::LineAnnotationTool: annotations.addLineAnnotation(); break;
    case Tool::SquareAnnotationTool: annotations.addSquareAnnotation(); break;
    case Tool::CircleAnnotationTool: annotations.addCircleAnnotation(); break;
    case Tool::StampTool: annotations.addStampAnnotation(); break;
    case Tool::FreeTextTool: annotations.addFreeTextAnnotation(); break;
    case Tool::ChoiceTool: annotations.addChoiceAnnotation(); break;
    case Tool::ButtonTool: annotations.addButtonAnnotation(); break;
    case Tool::TextBoxTool: shapes.addTextShape(); break;
    case Tool::RectangleTool: shapes.addRectangleShape(); break;
    case Tool::OvalTool: shapes.addOvalShape(); break;
    case Tool::PolygonTool: shapes.addPolygonShape(); break;
    case Tool::LineTool: shapes.addLineShape(); break;
    // Freehand and polyline types end here too and create nothing, as the view runs those sketches
    // itself.
    default: break;
    }
}

// Places the mark straight from the gesture, leaving the armed tool and its trigger as they are.
// The number passed to addFormMark picks the mark, 0 here and 1 for the cross.
void OVCreationTools::checkWithCheck()
{
    endFreehandCreation();
    OVShapeCreator(m_view, *m_view.masterDocument(), m_gesture).addFormMark(0);
}

void OVCreationTools::checkWithCrossMark()
{
    endFreehandCreation();
    OVShapeCreator(m_view, *m_view.masterDocument(), m_gesture).addFormMark(1);
}
