/*
 * Builds the form for an inspected text widget annotation and turns what its controls commit into
 * named, undoable changes of that widget. The three edits and the refresh look the widget up again
 * through field(), so the pane keeps no annotation of its own and they do nothing while something
 * else is inspected. Values go from the widget to the controls in updateAttributes, and back
 * through the setters.
 */
#include "inspectors/OVFormFieldController.h"

#include "inspectors/OVAlignmentSegments.h"
#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVInspectorStepper.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "view/OVPDFView.h"
#include "platform/ui/EditedTextCommit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

OVFormFieldController::OVFormFieldController(OVAnnotationInspectorController &mainAnnotationController,
                                             QWidget *parent)
    : OVAnnotationSpecificController(mainAnnotationController, parent)
    , m_maximumLengthField(new QLineEdit)
    , m_maximumLengthStepper(new OVInspectorStepper)
    , m_alignmentControl(new OVAlignmentSegments)
    , m_fieldNameField(new QLineEdit)
    , m_fontButton(new QPushButton(OVInspectorPanelItemController::localized("Font…")))
{
    m_maximumLengthField->setObjectName(QStringLiteral("maximumLengthTextField"));
    m_fieldNameField->setObjectName(QStringLiteral("fieldNameTextField"));
    // The field is the validator's parent and deletes it. Its range matches the stepper's, so
    // typed and stepped values both fit the int that setFormFieldMaxLength takes.
    m_maximumLengthField->setValidator(new QIntValidator(0, INT_MAX, m_maximumLengthField));
    m_maximumLengthStepper->setRange(0, INT_MAX);

    auto *box = new QGroupBox(OVInspectorPanelItemController::localized("Text Field"));
    auto *form = new QFormLayout(box);
    auto *length = new QHBoxLayout;
    length->addWidget(m_maximumLengthField);
    length->addWidget(m_maximumLengthStepper);
    form->addRow(OVInspectorPanelItemController::localized("Maximum length:"), length);
    form->addRow(OVInspectorPanelItemController::localized("Field name:"), m_fieldNameField);
    form->addRow(OVInspectorPanelItemController::localized("Alignment:"), m_alignmentControl);
    form->addRow(m_fontButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    // toInt() gives 0 for text that is no number, so committing an empty field asks for a maximum
    // length of 0.
    onEditedTextCommit(m_maximumLengthField, [this] { setFormFieldMaxLength(m_maximumLengthField->text().toInt()); });
    connect(m_maximumLengthStepper, &OVInspectorStepper::stepped, this,
            [this] { setFormFieldMaxLength(int(m_maximumLengthStepper->value())); });
    onEditedTextCommit(m_fieldNameField, [this] { setFormFieldName(); });
    connect(m_alignmentControl, &OVAlignmentSegments::alignmentChosen, this, &OVFormFieldController::setAlignment);
    connect(m_fontButton, &QPushButton::clicked, this,
            [this] { showFontsPanel(&OVPDFView::changeFormFieldAnnotationFont); });
}

// Null both when no annotation is inspected and when it is of another class, so one null test in
// the callers covers both cases.
std::shared_ptr<PDFAnnotationTextWidget> OVFormFieldController::field() const
{
    return std::dynamic_pointer_cast<PDFAnnotationTextWidget>(mainAnnotationController().inspectedObject().annotation());
}

void OVFormFieldController::updateAttributes()
{
    const std::shared_ptr<PDFAnnotationTextWidget> widget = field();
    if (!widget)
        return;
    m_alignmentControl->showAlignment(widget->alignment());
    m_fieldNameField->setText(widget->fieldName());
    // The text and the stepper are not wired to each other, so both are set here; otherwise the
    // next step would start from an old value.
    m_maximumLengthField->setText(QString::number(widget->maximumLength()));
    m_maximumLengthStepper->setValue(widget->maximumLength());
}

void OVFormFieldController::setFormFieldMaxLength(int length)
{
    const std::shared_ptr<PDFAnnotationTextWidget> widget = field();
    // A negative length must stop here: the cast to unsigned below would turn -1 into the largest
    // unsigned value.
    if (!widget || length < 0)
        return;
    nameStep("Set form field maximum length");
    undoableSetMaximumLength(widget, unsigned(length));
}

// Takes the name from the text field instead of a parameter, so a caller in code has to fill the
// field first.
void OVFormFieldController::setFormFieldName()
{
    if (const std::shared_ptr<PDFAnnotationTextWidget> widget = field()) {
        nameStep("Set form field field name");
        undoableSetFieldName(widget, m_fieldNameField->text());
    }
}

void OVFormFieldController::setAlignment(PDFTextAlignment alignment)
{
    if (const std::shared_ptr<PDFAnnotationTextWidget> widget = field()) {
        nameStep("Set form field text alignment");
        undoableSetAlignment(widget, alignment);
    }
}

#include "moc_OVFormFieldController.cpp"
