#pragma once

#include "OVShape.h"
#include "platform/core/ScopedObserver.h"

#include <QPointer>
#include <QString>

class OVTextEditingHost;
class OVTextEditor;
class QFont;
class QMouseEvent;
class QTextCharFormat;
class QTextDocument;

// A rectangle holding rich text. A fixed-size box wraps its text inside its
// frame; a self-sizing one follows its text, keeping its top edge, within
// the room the page leaves it (maxSize()). Text is measured and drawn with
// one layout in points, so what is measured is what prints.
//
// opacity() is the alpha of a backing in the document's paper colour; the
// border and fill keep their own colours' alpha.
//
// Editing in place: startEditing() has the host lay an editor over the box in
// its view, working on the box's own text. A run of typing is one "Typing"
// step on the document's undo manager, together with the refits of a
// self-sizing box; the run ends when the insertion point moves elsewhere,
// another step is recorded, a step is undone or redone, or editing ends.
// After an undo or redo of such a step the box refits to the restored text.
class OVTextBox : public OVShape
{
public:
    OVTextBox();
    OVTextBox(OVShapeOwner *page, const QRectF &bounds, const QTextDocument &text);
    ~OVTextBox() override;

    // The name of the undo steps typing makes.
    static QString typingActionName();

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    // A new box keeps its frame and backing and takes only the last text
    // colour, over its whole text.
    void useCommonRecentValues(const OVLastUsedDrawingAttributes &last) override;

    // The box's text storage, shared with its editor while editing.
    QTextDocument &text() const { return *m_text; }
    // Stores a copy of text.
    void setText(const QTextDocument &text);
    bool fixedSize() const { return m_fixedSize; }
    void setFixedSize(bool fixed) { m_fixedSize = fixed; }
    bool isEditing() const { return m_isEditing; }
    void setIsEditing(bool editing) { m_isEditing = editing; }
    bool startingToEdit() const { return m_startingToEdit; }

    // The room the page leaves the box, from its frame to the edges of the
    // page's displayed box.
    QSizeF maxSize() const;
    // The size the text needs within limit (and maxSize()); minSize() for an
    // empty text.
    QSizeF requiredSize(const QSizeF &limit) const;
    // Sizes the frame to the text, keeping its bottom-left corner.
    void makeNaturalSize();

    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const override;

    // The caller names the undo step.
    void undoableSetText(const QTextDocument &text);
    // Replaces every character format by font alone.
    void undoableSetFont(const QFont &font);
    void undoableSetFixedSize(bool fixed);

    // ---- Editing in place (OVTextBox_Editing.cpp) ----
    // event, a click on the box, places the insertion point.
    virtual void startEditing(OVTextEditingHost &host, const QMouseEvent *event = nullptr);
    // Refits a self-sizing box to its text and lays the editor over it,
    // inset by (dx, dy) on each side.
    void positionEditorFrame(const QSizeF &inset);
    virtual void endEditing();
    OVTextEditor *editor() const;

    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

protected:
    // The host the box is being edited in; none once it is gone.
    OVTextEditingHost *editingHost() const { return m_hostLifetime.expired() ? nullptr : m_host; }
    // Makes the editor, sets it up for this kind of box and shows it.
    void openEditor(OVTextEditingHost &host, const QMouseEvent *event, const QSizeF &inset);
    // Takes the editor down and tells the host editing ended.
    void closeEditor();
    // Sets up the editor for this kind of box before it shows the text.
    virtual void configureEditor(OVTextEditor &) {}
    // What a change of the text does while editing.
    virtual void textDidChange();
    // Plain text of the box, as annotations keep it.
    QString plainText() const;

private:
    // The backing, fill, border and text, without the callout.
    void drawFrameAndText(QPainter *painter) const;
    // The document's paper colour at the box's opacity over its frame.
    void drawBacking(QPainter *painter) const;
    void drawBorderAndText(QPainter *painter, const QPainterPath &outline) const;
    // Names the step being recorded a typing step, and follows undo's undo
    // and redo.
    void nameTypingStep(UndoManager &undo);
    void followUndoAndRedoOf(UndoManager &undo);
    void processUndoOrRedo(const void *manager);
    // Replaces the text's content in place (the editor keeps showing it),
    // registering the content it had as the inverse.
    void restoreTextContent(const QString &html);
    void restyleEditedText(const QTextCharFormat &format);
    void refitToText();
    void placeEditor(const QSizeF &inset);
    void dropEditor();
    void watchTyping();
    // Whether the change just made carries on the run of typing whose step
    // is the last one recorded.
    bool continuesTypingRun() const;

    std::shared_ptr<QTextDocument> m_text;
    bool m_fixedSize = true;
    bool m_startingToEdit = false;
    bool m_isEditing = false;
    bool m_ignoreInitialEditorPositioning = true;
    QSizeF m_originalEditorSize;

    OVTextEditingHost *m_host = nullptr;
    std::weak_ptr<const void> m_hostLifetime;
    OVTextEditor *m_editor = nullptr;
    QPointer<QObject> m_editorObject; // null once the editor is gone
    // The text as it was before the change being typed, for its undo step.
    QString m_textBeforeChange;
    bool m_restoringText = false;
    // The last change of the text, and the run of typing it belongs to.
    struct TextChange {
        int position = 0;
        int removed = 0;
        int added = 0;
    } m_lastChange;
    struct TypingRun {
        bool active = false;
        bool stepClosed = false; // its undo step is recorded
        int insertionPoint = 0;
    } m_typingRun;
    bool m_endingEdit = false;
    // Compared only: the manager may be gone.
    const UndoManager *m_followedUndoManager = nullptr;
    ScopedObserver m_didUndoObserver;
    ScopedObserver m_didRedoObserver;
};
