// Arming the editing view's creation tools, and what an armed tool makes
// when the view's gesture ends.

#include "PDFOrvelDocument.h"

#include "document/OVEditingView.h"
#include "platform/pdf/PDFSelection.h"

#include <QDir>
#include <QGuiApplication>
#include <QUrl>

namespace {

// A selection object can exist and still hold no text, so both cases count as nothing selected.
bool hasText(const std::shared_ptr<PDFSelection> &selection)
{
    return selection && !selection->isEmpty();
}

// The tag travels in the action's data. Data that can't be read as a number gives 0, and the
// fallback applies only when there is no action.
int tagOf(const QAction *trigger, int fallback)
{
    return trigger ? trigger->data().toInt() : fallback;
}

// Placeholders the user replaces in the inspector.
QUrl webLinkPlaceholder()
{
    return QUrl(QStringLiteral("https://www.example.com/"));
}

// The path is built from the current user's home directory, so the resulting file URL differs
// between users.
QUrl fileLinkPlaceholder()
{
    return QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("myfile.name")));
}

QUrl mailLinkPlaceholder()
{
    return QUrl(QStringLiteral("mailto:someone@example.com"));
}

} // namespace

// Sorts the tool types by how they are armed; a type that fits no branch changes nothing. Stamp,
// choice and button are tested before the markup range, so they take the mouse-down route even if
// their values lie inside it. Holding Alt makes the freehand tool sticky, while the polyline tool
// never is.
void PDFOrvelDocument::armTool(int type, QAction *trigger)
{
    if (type >= TextBoxTool && type <= LineTool)
        armShapeTool(type, trigger);
    else if (type == FreehandTool)
        armFreehandTool(type, trigger, QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    else if (type == PolyLineTool)
        armFreehandTool(type, trigger, false);
    else if (type == StampTool || type == ChoiceTool || type == ButtonTool)
        armMouseDownAnnotationTool(type, trigger);
    else if (type >= MarkupTool && type <= FreeTextTool)
        armAnnotationTool(type, trigger);
}

// The arming methods call this first, so that a sketch in progress is finished before another tool
// takes over. It does nothing without a view or a running sketch.
void PDFOrvelDocument::endFreehandCreation()
{
    if (m_editingView && m_editingView->creatingFreehandObject())
        m_editingView->endFreehandCreation();
}

void PDFOrvelDocument::armAnnotationTool(int type, QAction *trigger)
{
    if (!m_editingView)
        return;
    endFreehandCreation();
    // With no text selected the tool only waits: the type and trigger are kept until
    // createWithCurrentTool reads them.
    if (!hasText(m_currentSelection)) {
        m_editingView->setTrackingCrosshairCursor(true);
        m_currentActionTrigger = trigger;
        m_currentActionType = type;
        return;
    }
    // Over selected text the tool acts at once and stays unarmed. Markups
    // and notes leave the text selected for the next one.
    switch (type) {
    // Markup and note take the tag from the trigger passed in, because m_currentActionTrigger
    // still belongs to whatever was armed before.
    case MarkupTool:
        markupSelectionWithType(tagOf(trigger, 0));
        return;
    case NoteTool:
        addTextAnnotationOfType(tagOf(trigger, 0));
        return;
    default:
        break;
    }
    // createWithCurrentTool works from m_currentActionType, so the type is lent to it for one call
    // and then put back, leaving an earlier armed tool as it was. The trigger needs no such
    // exchange: only markup and note read it, and they have already returned.
    const int armed = m_currentActionType;
    m_currentActionType = type;
    createWithCurrentTool();
    m_currentActionType = armed;
    setCurrentSelection(nullptr);
}

// Unlike armAnnotationTool, this arms the tool even when text is selected and never creates
// anything at once. Only the choice tool clears the selection.
void PDFOrvelDocument::armMouseDownAnnotationTool(int type, QAction *trigger)
{
    if (!m_editingView)
        return;
    endFreehandCreation();
    if (type == ChoiceTool)
        setCurrentSelection(nullptr);
    m_editingView->setTrackingCrosshairCursor(true);
    m_currentActionTrigger = trigger;
    m_currentActionType = type;
}

// Switches to shapes mode and drops the active page object. If the view was in browse mode with
// text selected, the shape is created right away from that selection; otherwise the tool is armed
// and waits with a crosshair cursor.
void PDFOrvelDocument::armShapeTool(int type, QAction *trigger)
{
    OVEditingView *view = m_editingView;
    if (!view)
        return;
    // What the user had before the mode changes it.
    const bool browsing = view->viewMode() == OVEditingView::Browse;
    const std::shared_ptr<PDFSelection> selection = m_currentSelection;
    view->setViewMode(OVEditingView::Shapes);
    endFreehandCreation();
    if (!view->activePageObject().isNull())
        view->setActivePageObject({});
    if (browsing && hasText(selection)) {
        // The selection is put back from the copy held since before the mode switch, so creation
        // works from the text the user had chosen.
        setCurrentSelection(selection);
        m_currentActionType = type;
        createWithCurrentTool();
        setCurrentSelection(nullptr);
        setEditingViewNeedsDisplay();
        return;
    }
    view->setTrackingCrosshairCursor(true);
    m_currentActionTrigger = trigger;
    m_currentActionType = type;
    setEditingViewNeedsDisplay();
}

// Sticky creation registers nothing until it ends; the view switches
// registration back on before it adds the sketch.
void PDFOrvelDocument::armFreehandTool(int type, QAction *trigger, bool sticky)
{
    OVEditingView *view = m_editingView;
    if (!view)
        return;
    view->setViewMode(OVEditingView::Shapes);
    // An earlier sketch has to end before the trigger, type and undo registration are set up for
    // the new one.
    endFreehandCreation();
    if (!view->activePageObject().isNull())
        view->setActivePageObject({});
    setCurrentSelection(nullptr);
    view->setTrackingCrosshairCursor(false);
    m_currentActionTrigger = trigger;
    m_currentActionType = type;
    // Registration is switched off before the view starts, so nothing from the sticky session is
    // recorded on the way.
    if (sticky)
        m_undoManager.disableUndoRegistration();
    view->startFreehandCreation(sticky);
    setEditingViewNeedsDisplay();
}

// Only the trigger and type are reset; cursor, view mode and selection stay as they are.
void PDFOrvelDocument::disarmTool()
{
    m_currentActionTrigger = nullptr;
    m_currentActionType = NoActionType;
}

// Maps the armed type to the method that makes the object. Markup and note also read the tag of
// the stored trigger, with 0 if there is none. Freehand and polyline have no case here, so for
// them, as for no tool at all, the call does nothing.
void PDFOrvelDocument::createWithCurrentTool()
{
    switch (m_currentActionType) {
    case MarkupTool:
        markupSelectionWithType(tagOf(m_currentActionTrigger, 0));
        break;
    case InternalLinkTool:
        addInternalPDFLink();
        break;
    case ExternalLinkTool:
        addExternalPDFLink();
        break;
    case WebLinkTool:
        addURLLink(webLinkPlaceholder());
        break;
    case FileLinkTool:
        addURLLink(fileLinkPlaceholder());
        break;
    case MailLinkTool:
        addURLLink(mailLinkPlaceholder());
        break;
    case NoteTool:
        addTextAnnotationOfType(tagOf(m_currentActionTrigger, 0));
        break;
    case FormFieldTool:
        addFormField();
        break;
    case LineAnnotationTool:
        addLineAnnotation();
        break;
    case SquareAnnotationTool:
        addSquareAnnotation();
        break;
    case CircleAnnotationTool:
        addCircleAnnotation();
        break;
    case StampTool:
        addStampAnnotation();
        break;
    case FreeTextTool:
        addFreeTextAnnotation();
        break;
    case ChoiceTool:
        addChoiceAnnotation();
        break;
    case ButtonTool:
        addButtonAnnotation();
        break;
    case TextBoxTool:
        addTextShape();
        break;
    case RectangleTool:
        addRectangleShape();
        break;
    case OvalTool:
        addOvalShape();
        break;
    case PolygonTool:
        addPolygonShape();
        break;
    case LineTool:
        addLineShape();
        break;
    default:
        break;
    }
}

// A running sketch is ended first, so the mark isn't added in the middle of it. The two check
// methods differ only in the number passed on.
void PDFOrvelDocument::checkWithCheck()
{
    endFreehandCreation();
    addFormMark(0);
}

void PDFOrvelDocument::checkWithCrossMark()
{
    endFreehandCreation();
    addFormMark(1);
}
