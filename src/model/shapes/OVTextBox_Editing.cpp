/*
 * Edits a text box in place: the host's editor works directly on the box's document, while the box
 * refits its frame and turns typing into undo steps. For each edit, contentsChange first records
 * where it happened, then contentsChanged runs textDidChange(), which either extends the current
 * typing run or registers a new undo step. openEditor() sets up the state that endEditing() and
 * dropEditor() take down, and the signal connections use the editor's object as context, so they
 * end with it.
 */
#include "OVTextBox.h"

#include "OVTextEditingHost.h"
#include "OVTextEditor.h"
#include "platform/core/UndoManager.h"

#include <QTextDocument>

#include <cstdlib>

OVTextEditor *OVTextBox::editor() const
{
    return m_editorObject ? m_editor : nullptr;
}

void OVTextBox::startEditing(OVTextEditingHost &host, const QMouseEvent *event)
{
    openEditor(host, event, QSizeF(-2, 0));
}

void OVTextBox::openEditor(OVTextEditingHost &host, const QMouseEvent *event, const QSizeF &inset)
{
    if (m_editor)
        return;
    // A fixed box wraps at its own width; any other may grow, so its text wraps at the largest
    // width allowed.
    const double wrapWidth = m_fixedSize ? bounds().width() : maxSize().width();
    m_startingToEdit = true;
    m_isEditing = true;
    m_originalEditorSize = bounds().size();
    m_host = &host;
    m_hostLifetime = host.lifetime();

    OVTextEditor *editor = host.makeTextEditor(*this);
    configureEditor(*editor);
    editor->attachText(m_text.get(), host.pixelsPerPoint(), wrapWidth);
    m_editor = editor;
    m_editorObject = editor->editorObject();
    m_textBeforeChange = m_text->toHtml();
    // Connected after attachText(), so changes made while the editor takes the text start no
    // typing step. m_restoringText keeps restoreTextContent() out as well.
    QObject::connect(m_text.get(), &QTextDocument::contentsChanged, m_editorObject, [this] {
        if (!m_restoringText)
            textDidChange();
    });
    watchTyping();

    positionEditorFrame(inset);
    host.setTextBoxBeingEdited(this);
    editor->open(event);
    m_startingToEdit = false;
    propagateChangesWithRect(QRectF());
}

void OVTextBox::positionEditorFrame(const QSizeF &inset)
{
    const QRectF before = bounds();
    if (!m_fixedSize) {
        const QSizeF needed = requiredSize(maxSize());
        const double dw = needed.width() - before.width();
        const double dh = needed.height() - before.height();
        QRectF r = before;
        // The edge the user reads from stays where it is on screen.
        switch (editingHost() ? editingHost()->pageRotation() : 0) {
        case 0:
            // y is the lower edge on the page, so growth moves it down: y 500 and height 20
            // growing to 35 gives y 485, and the top stays at 520.
            r.translate(0, -dh);
            break;
        case 90:
            // Here the page's x axis runs down the screen. With dw 0 and dh 10 the shift is (5,
            // -5), which moves the centre 5 along x, and the upright editor's top stays put.
            r.translate(-(dw / 2 - dh / 2), -(dh / 2 - dw / 2));
            break;
        case 180:
            r.translate(-dw, 0);
            break;
        case 270:
            if (dw == 0)
                r.translate(-dh / 2, -dh / 2);
            else
                r.translate(-(dh / 2 + dw / 2), -(dw / 2 - dh / 2));
            break;
        default:
            break;
        }
        r.setSize(needed);
        if (r != before) {
            undoableSetBounds(r);
            UndoManager *undo = undoManager();
            if (!m_ignoreInitialEditorPositioning && undo && undo->isUndoRegistrationEnabled())
                nameTypingStep(*undo);
            m_ignoreInitialEditorPositioning = false;
        }
    }
    placeEditor(inset);
    propagateChangesWithRect(before);
}

// The editor stands upright over the middle of the box as the view shows it,
// at the box's own size times the zoom, widened by -dx on each side.
void OVTextBox::placeEditor(const QSizeF &inset)
{
    OVTextEditingHost *host = editingHost();
    if (!editor() || !host)
        return;
    const QRectF shown = host->widgetRectFromPageRect(bounds());
    const QSizeF size = bounds().size() * host->pixelsPerPoint();
    // Only the centre of the shown rectangle is used, as rotation swaps its sides: a 100 by 20 box
    // at 90 degrees and zoom 2 shows as 40 by 200, but its editor is 200 by 40.
    const QRectF r(shown.center() - QPointF(size.width() / 2, size.height() / 2), size);
    const QRectF frame(r.x(), r.y() + 2 * inset.height(), r.width() - 2 * inset.width(),
                       r.height() - 2 * inset.height());
    m_editor->setFrame(frame.toAlignedRect());
}

void OVTextBox::watchTyping()
{
    m_typingRun = {};
    QObject::connect(m_text.get(), &QTextDocument::contentsChange, m_editorObject,
                     [this](int position, int removed, int added) { m_lastChange = {position, removed, added}; });
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    // The first group to close after a run starts counts as the run's own; a second one ends the
    // run, so the next edit registers a new step.
    QObject::connect(undo, &UndoManager::didCloseUndoGroup, m_editorObject, [this] {
        if (m_typingRun.stepClosed)
            m_typingRun.active = false;
        m_typingRun.stepClosed = true;
    });
    for (auto replayed : {&UndoManager::didUndo, &UndoManager::didRedo})
        QObject::connect(undo, replayed, m_editorObject, [this] { m_typingRun.active = false; });
}

bool OVTextBox::continuesTypingRun() const
{
    const UndoManager *undo = undoManager();
    if (!m_typingRun.active || !undo || undo->undoActionName() != typingActionName())
        return false;
    // Typing on, or deleting back from, where the last change left the
    // insertion point. The text may report a first character typed into an
    // empty paragraph as one character more than it added.
    const int at = m_typingRun.insertionPoint;
    const TextChange &change = m_lastChange;
    // With the insertion point at 5, typing at 5 continues the run, and so does deleting 3
    // characters from 2, since 2 + 3 is 5. Typing at 12 does not.
    return std::abs(change.position - at) <= 1 || (change.removed > 0 && change.position + change.removed == at);
}

void OVTextBox::textDidChange()
{
    UndoManager *undo = undoManager();
    // Can be true only with an undo manager, which is why the calls on undo further down need no
    // null test.
    const bool continues = continuesTypingRun();
    if (undo && !continues) {
        auto self = std::static_pointer_cast<OVTextBox>(shared_from_this());
        registerUndo([self, before = m_textBeforeChange] { self->restoreTextContent(before); });
        nameTypingStep(*undo);
        m_typingRun = {true, false, 0};
    }
    m_typingRun.insertionPoint = m_lastChange.position + m_lastChange.added;
    // Refreshed after registering, so it holds the text from just before the next edit.
    m_textBeforeChange = m_text->toHtml();
    if (m_fixedSize)
        return;
    // Within a run, the step already restores the text and frame the run
    // started from.
    if (continues)
        undo->disableUndoRegistration();
    positionEditorFrame(QSizeF(-2, 0));
    if (continues)
        undo->enableUndoRegistration();
}

void OVTextBox::restoreTextContent(const QString &html)
{
    auto self = std::static_pointer_cast<OVTextBox>(shared_from_this());
    registerUndo([self, current = m_text->toHtml()] { self->restoreTextContent(current); });
    // Keeps setHtml() from reaching textDidChange(), so m_textBeforeChange is updated by hand
    // below.
    m_restoringText = true;
    m_text->setHtml(html);
    m_restoringText = false;
    m_textBeforeChange = html;
    propagateChangesWithRect(QRectF());
}

void OVTextBox::endEditing()
{
    if (m_endingEdit || !m_isEditing)
        return;
    // The host may drop the last reference to an emptied box.
    const std::shared_ptr<OVShape> keepAlive = weak_from_this().lock();
    m_endingEdit = true;
    m_isEditing = false;
    // Done before closeEditor(), because that clears m_host and with it the way to the host.
    if (m_text->isEmpty() && editingHost() && keepAlive)
        editingHost()->removeEmptyTextBox(std::static_pointer_cast<OVTextBox>(keepAlive));
    closeEditor();
    m_endingEdit = false;
    propagateChangesWithRect(QRectF());
}

void OVTextBox::closeEditor()
{
    OVTextEditingHost *host = editingHost();
    // Noted before dropEditor(), which clears both the host's record and m_host.
    const bool edited = host && host->textBoxBeingEdited() == this;
    dropEditor();
    if (edited)
        host->setRecentlyEditedTextBox(this);
}

void OVTextBox::dropEditor()
{
    if (OVTextEditor *open = editor()) {
        // Cut before dismiss(), so nothing the editor does to the text while closing counts as
        // typing.
        QObject::disconnect(m_text.get(), nullptr, m_editorObject, nullptr);
        open->dismiss();
    }
    m_editor = nullptr;
    m_editorObject = nullptr;
    m_typingRun.active = false;
    if (OVTextEditingHost *host = editingHost(); host && host->textBoxBeingEdited() == this)
        host->setTextBoxBeingEdited(nullptr);
    m_host = nullptr;
    m_hostLifetime.reset();
}
