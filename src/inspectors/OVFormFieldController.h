#pragma once

#include "inspectors/OVAnnotationSpecificController.h"
#include "platform/pdf/PDFTextAlignment.h"

class OVAlignmentSegments;
class OVInspectorStepper;
class PDFAnnotationTextWidget;
class QLineEdit;
class QPushButton;

// The annotation pane's sub-pane for a text field: the most characters it
// takes, its field name, its text alignment and its font.
class OVFormFieldController : public OVAnnotationSpecificController
{
    Q_OBJECT
public:
    explicit OVFormFieldController(OVAnnotationInspectorController &mainAnnotationController,
                                   QWidget *parent = nullptr);

    void updateAttributes() override;

    // ---- Edits, as the controls send them ----
    void setFormFieldMaxLength(int length);
    void setFormFieldName();
    void setAlignment(PDFTextAlignment alignment);

    QLineEdit *maximumLengthTextField() const { return m_maximumLengthField; }
    OVInspectorStepper *maximumLengthStepper() const { return m_maximumLengthStepper; }
    OVAlignmentSegments *alignmentControl() const { return m_alignmentControl; }
    QLineEdit *fieldNameTextField() const { return m_fieldNameField; }

private:
    std::shared_ptr<PDFAnnotationTextWidget> field() const;

    QLineEdit *m_maximumLengthField;
    OVInspectorStepper *m_maximumLengthStepper;
    OVAlignmentSegments *m_alignmentControl;
    QLineEdit *m_fieldNameField;
    QPushButton *m_fontButton;
};
