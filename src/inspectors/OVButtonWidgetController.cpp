/*
 * Builds the form for a button annotation and carries values both ways: updateAttributes() fills
 * the controls from the inspected widget, and the setters write a committed control back as a
 * named undoable edit. The widget is looked up through button() each time and never kept, so an
 * edit reaches whichever button is inspected at that moment. The link sub-pane is created when a
 * button first needs it, and after that it is only shown, refreshed or hidden.
 */
#include "inspectors/OVButtonWidgetController.h"

#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVLinkInspectorController.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/pdf/PDFAction.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "view/OVPDFView.h"
#include "platform/ui/EditedTextCommit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order must match PDFAnnotationButtonWidget::ControlType, because a row index of the popup
// serves as the type in both directions. The macro only marks the titles for translation; the
// constructor translates them as it fills the popup.
const char *const typeTitles[] = {QT_TRANSLATE_NOOP("Localizable", "Push Button"),
                                  QT_TRANSLATE_NOOP("Localizable", "Radio Button"),
                                  QT_TRANSLATE_NOOP("Localizable", "Check Box")};

// Stands in a field that has no meaning for the button's type. Such a field is disabled as well,
// so that this text is not edited and stored as a real value.
const QString notApplicable = QStringLiteral("<N/A>");

bool leadsSomewhere(const PDFAction *action)
{
    if (!action)
        return false;
    const PDFAction::Kind kind = action->kind();
    return kind == PDFAction::Kind::GoTo || kind == PDFAction::Kind::RemoteGoTo || kind == PDFAction::Kind::URL;
}

} // namespace

OVButtonWidgetController::OVButtonWidgetController(OVAnnotationInspectorController &mainAnnotationController,
                                                   QWidget *parent)
    : OVAnnotationSpecificController(mainAnnotationController, parent)
    , m_typePopup(new QComboBox)
    , m_captionField(new QLineEdit)
    , m_fieldNameField(new QLineEdit)
    , m_onStateField(new QLineEdit)
    , m_fontButton(new QPushButton(OVInspectorPanelItemController::localized("Font…")))
{
    m_typePopup->setObjectName(QStringLiteral("buttonTypePopupButton"));
    m_captionField->setObjectName(QStringLiteral("captionTextField"));
    m_fieldNameField->setObjectName(QStringLiteral("fieldNameTextField"));
    m_onStateField->setObjectName(QStringLiteral("onStateValueTextField"));
    for (const char *title : typeTitles)
        m_typePopup->addItem(OVInspectorPanelItemController::localized(title));

    auto *box = new QGroupBox(OVInspectorPanelItemController::localized("Button"));
    auto *form = new QFormLayout(box);
    form->addRow(OVInspectorPanelItemController::localized("Type:"), m_typePopup);
    form->addRow(OVInspectorPanelItemController::localized("Caption:"), m_captionField);
    form->addRow(OVInspectorPanelItemController::localized("Field name:"), m_fieldNameField);
    form->addRow(OVInspectorPanelItemController::localized("On state:"), m_onStateField);
    form->addRow(m_fontButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    // activated is emitted only when the user picks a row, so the setCurrentIndex() call in
    // updateAttributes() does not come back as an edit.
    connect(m_typePopup, &QComboBox::activated, this, &OVButtonWidgetController::setButtonWidgetType);
    onEditedTextCommit(m_captionField, [this] { setButtonWidgetCaption(); });
    onEditedTextCommit(m_fieldNameField, [this] { setButtonWidgetFieldName(); });
    onEditedTextCommit(m_onStateField, [this] { setButtonWidgetOnStateValue(); });
    connect(m_fontButton, &QPushButton::clicked, this,
            [this] { showFontsPanel(&OVPDFView::changeButtonAnnotationFont); });
}

// Gives null both when no annotation is inspected and when it is of another class, so callers need
// only one test.
std::shared_ptr<PDFAnnotationButtonWidget> OVButtonWidgetController::button() const
{
    return std::dynamic_pointer_cast<PDFAnnotationButtonWidget>(mainAnnotationController().inspectedObject().annotation());
}

void OVButtonWidgetController::updateAttributes()
{
    const std::shared_ptr<PDFAnnotationButtonWidget> widget = button();
    // Without a button the fields keep their last contents; only the link sub-pane is hidden.
    if (!widget) {
        showLinkController(false);
        return;
    }
    const PDFAnnotationButtonWidget::ControlType type = widget->controlType();
    m_typePopup->setCurrentIndex(type);
    m_fieldNameField->setText(widget->fieldName());
    // Caption and on state exclude each other: a push button has an editable caption and <N/A> as
    // its on state, while a check box has it the other way round.
    const bool push = type == PDFAnnotationButtonWidget::PushButton;
    m_captionField->setEnabled(push);
    m_captionField->setText(push ? widget->caption() : notApplicable);
    const bool toggles = type == PDFAnnotationButtonWidget::RadioButton || type == PDFAnnotationButtonWidget::CheckBox;
    m_onStateField->setEnabled(toggles);
    m_onStateField->setText(toggles ? widget->onStateValue() : notApplicable);
    // The bare pointer is used only during this call, while the shared pointer it comes from is
    // still alive.
    showLinkController(leadsSomewhere(widget->mouseUpAction().get()));
}

void OVButtonWidgetController::showLinkController(bool show)
{
    // Being added to the layout makes the sub-pane a child of this widget, which then deletes it.
    // The QPointer turns null if the sub-pane is destroyed earlier, and the next button with a
    // destination makes a new one.
    if (show && !m_linkController) {
        m_linkController = new OVLinkInspectorController(mainAnnotationController());
        layout()->addWidget(m_linkController);
    }
    if (m_linkController) {
        m_linkController->setVisible(show);
        // A hidden sub-pane is not kept up to date, so it must be refreshed each time it is to be
        // shown. This also covers the step from one linked button to another.
        if (show)
            m_linkController->updateAttributes();
    }
}

void OVButtonWidgetController::resetMetricsFormatters()
{
    // With no sub-pane made yet there is nothing to reset.
    if (m_linkController)
        m_linkController->resetMetricsFormatters();
}

void OVButtonWidgetController::endGettingLinkDestination(const QPointF &point, const std::shared_ptr<PDFPage> &page)
{
    if (m_linkController)
        m_linkController->endGettingLinkDestination(point, page);
}

void OVButtonWidgetController::setButtonWidgetType(int type)
{
    const std::shared_ptr<PDFAnnotationButtonWidget> widget = button();
    // Keeps a number outside the enum, such as the -1 that stands for no row, from being cast to a
    // type.
    if (!widget || type < PDFAnnotationButtonWidget::PushButton || type > PDFAnnotationButtonWidget::CheckBox)
        return;
    nameStep("Set annotation button type");
    undoableSetButtonWidgetType(widget, PDFAnnotationButtonWidget::ControlType(type));
    if (type != PDFAnnotationButtonWidget::PushButton) {
        // The height is kept and the width follows it from the same x: bounds 120 wide and 20 high
        // become 20 by 20. Going back to a push button does not restore the old width.
        QRectF square = widget->bounds();
        square.setWidth(square.height());
        undoableSetBounds(widget, square);
    }
}

void OVButtonWidgetController::setButtonWidgetCaption()
{
    // A commit can arrive when the inspected annotation is no longer a button, and then the text
    // is dropped without naming a step.
    if (const std::shared_ptr<PDFAnnotationButtonWidget> widget = button()) {
        nameStep("Set annotation button caption");
        undoableSetButtonWidgetCaption(widget, m_captionField->text());
    }
}

void OVButtonWidgetController::setButtonWidgetFieldName()
{
    if (const std::shared_ptr<PDFAnnotationButtonWidget> widget = button()) {
        nameStep("Set annotation button field name");
        undoableSetButtonWidgetFieldName(widget, m_fieldNameField->text());
    }
}

void OVButtonWidgetController::setButtonWidgetOnStateValue()
{
    // updateAttributes() enables this field only for radio buttons and check boxes.
    if (const std::shared_ptr<PDFAnnotationButtonWidget> widget = button()) {
        nameStep("Set annotation button on state text");
        undoableSetButtonWidgetOnStateValue(widget, m_onStateField->text());
    }
}

#include "moc_OVButtonWidgetController.cpp"
