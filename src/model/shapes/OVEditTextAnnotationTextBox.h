#pragma once

#include "OVTextBox.h"

class PDFAnnotationFreeText;

// Edits the text of a free-text annotation in place with a text box's editor.
// The box is made for one edit and never lies on a page's list of objects.
// The annotation shows the text as it is typed; when editing ends the change
// becomes one undoable step of the annotation's document, stamped with the
// user's name and the time as the user defaults ask.
class OVEditTextAnnotationTextBox : public OVTextBox
{
public:
    // The box over annotation's bounds on page, holding its contents in its
    // font and font colour.
    OVEditTextAnnotationTextBox(OVShapeOwner *page, std::shared_ptr<PDFAnnotationFreeText> annotation);

    std::shared_ptr<PDFAnnotationFreeText> annotationInEditing() const { return m_annotation; }
    void setAnnotationInEditing(std::shared_ptr<PDFAnnotationFreeText> annotation)
    {
        m_annotation = std::move(annotation);
    }

    void startEditing(OVTextEditingHost &host, const QMouseEvent *event = nullptr) override;
    void endEditing() override;

protected:
    void configureEditor(OVTextEditor &editor) override;
    void textDidChange() override;

private:
    std::shared_ptr<PDFAnnotationFreeText> m_annotation;
    QString m_contentsBeforeEditing;
};
