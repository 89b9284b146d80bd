/*
 * Lets a free-text annotation be edited through a temporary text box. The constructor copies the
 * annotation's text into a document for the box; startEditing remembers the contents,
 * textDidChange mirrors typing straight into the annotation, and endEditing turns the whole edit
 * into one undo step. That step goes through undoableApply, which also serves undo and redo.
 */
#include "OVEditTextAnnotationTextBox.h"

#include "OVTextEditor.h"
#include "foundation/OVDefaultsKeys.h"
#include "platform/core/SystemInformation.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotationFreeText.h"

#include <QDateTime>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

std::unique_ptr<QTextDocument> annotationText(const PDFAnnotationFreeText &annotation)
{
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(annotation.font());
    QTextCursor cursor(text.get());
    QTextCharFormat format;
    format.setFont(annotation.font());
    format.setForeground(annotation.fontColor());
    cursor.insertText(annotation.contents(), format);
    return text;
}

// The contents travel with both stamps, so undoing an edit also brings back the earlier user name
// and date.
struct AnnotationText
{
    QString contents;
    QString userName;
    QDateTime modificationDate;
};

AnnotationText currentText(const PDFAnnotation &annotation)
{
    return {annotation.contents(), annotation.userName(), annotation.modificationDate()};
}

// Sets the contents with their stamps, registering the values they replace.
void undoableApply(UndoManager *undo, const std::shared_ptr<PDFAnnotation> &annotation, const AnnotationText &text)
{
    if (undo) {
        // The current values are captured before the setters below replace them. Undoing calls
        // this function again, which registers the values being undone and so provides redo. The
        // captured shared pointer keeps the annotation alive as long as the step exists.
        undo->registerUndo(static_cast<const void *>(annotation.get()),
                           [undo, annotation, old = currentText(*annotation)] {
                               undoableApply(undo, annotation, old);
                           });
    }
    annotation->setContents(text.contents);
    annotation->setUserName(text.userName);
    annotation->setModificationDate(text.modificationDate);
}

} // namespace

OVEditTextAnnotationTextBox::OVEditTextAnnotationTextBox(OVShapeOwner *page,
                                                         std::shared_ptr<PDFAnnotationFreeText> annotation)
    : OVTextBox(page, annotation->bounds(), *annotationText(*annotation)), m_annotation(std::move(annotation))
{
}

void OVEditTextAnnotationTextBox::startEditing(OVTextEditingHost &host, const QMouseEvent *event)
{
    // Must be read before the first keystroke, since textDidChange overwrites the annotation's
    // contents.
    m_contentsBeforeEditing = m_annotation->contents();
    openEditor(host, event, QSizeF(0, 0));
}

void OVEditTextAnnotationTextBox::configureEditor(OVTextEditor &editor)
{
    // The annotation receives only plainText(), so formatting typed or pasted here would be lost.
    editor.setAcceptsRichText(false);
}

// The annotation shows each keystroke; its undo step is made once, when
// editing ends, since this box does not outlive the edit.
void OVEditTextAnnotationTextBox::textDidChange()
{
    m_annotation->setContents(plainText());
}

void OVEditTextAnnotationTextBox::endEditing()
{
    if (!isEditing() || !editor())
        return;
    // Closing the editor may drop the last outside reference to this box; the local one keeps the
    // members valid until the method returns.
    const auto keepAlive = weak_from_this().lock();
    closeEditor();
    setIsEditing(false);
    const QString edited = plainText();
    // Puts the old text back so that undoableApply records it as the value to return to. If "abc"
    // became "abcd", the annotation goes back to "abc", the undo step captures that, and "abcd" is
    // then set again.
    m_annotation->setContents(m_contentsBeforeEditing);
    if (edited != m_contentsBeforeEditing) {
        const UserDefaults &defaults = UserDefaults::standard();
        AnnotationText text = currentText(*m_annotation);
        text.contents = edited;
        if (defaults.boolForKey(OVDefaultsKeys::UserNameStampAnnotationChanges))
            text.userName = SystemInformation::fullUserName();
        if (defaults.boolForKey(OVDefaultsKeys::TimeStampAnnotationChanges))
            text.modificationDate = QDateTime::currentDateTime();
        UndoManager *undo = undoManager();
        if (undo)
            undo->setActionName(typingActionName());
        undoableApply(undo, m_annotation, text);
    }
    propagateChangesWithRect(QRectF());
}
