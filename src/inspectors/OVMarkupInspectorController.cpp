/*
 * Keeps a pop-up and the inspected markup annotation in step. updateAttributes carries the
 * annotation's type into the pop-up, and setMarkupType carries the user's choice back as a named,
 * undoable edit. Both look the annotation up afresh, so no pointer to it is held between calls.
 */
#include "inspectors/OVMarkupInspectorController.h"

#include "inspectors/OVAnnotationInspectorController.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/pdf/PDFAnnotationMarkup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

OVMarkupInspectorController::OVMarkupInspectorController(OVAnnotationInspectorController &mainAnnotationController,
                                                         QWidget *parent)
    : OVAnnotationSpecificController(mainAnnotationController, parent), m_typePopup(new QComboBox)
{
    m_typePopup->setObjectName(QStringLiteral("markupTypePopupButton"));
    // The order must follow PDFAnnotationMarkup::MarkupType, because an item's index is used
    // directly as the enum value, both when shown and when set.
    for (const char *title : {QT_TRANSLATE_NOOP("Localizable", "Highlight"),
                              QT_TRANSLATE_NOOP("Localizable", "Strike Out"),
                              QT_TRANSLATE_NOOP("Localizable", "Underline")})
        m_typePopup->addItem(OVInspectorPanelItemController::localized(title));
    auto *box = new QGroupBox(OVInspectorPanelItemController::localized("Markup"));
    auto *form = new QFormLayout(box);
    form->addRow(OVInspectorPanelItemController::localized("Type:"), m_typePopup);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // activated comes only from the user's choice, so setCurrentIndex in updateAttributes does not
    // start an edit.
    connect(m_typePopup, &QComboBox::activated, this, &OVMarkupInspectorController::setMarkupType);
}

void OVMarkupInspectorController::updateAttributes()
{
    // The cast gives null when there is no annotation or it is of another kind; the pop-up is then
    // disabled and keeps its last item.
    const auto markup =
        std::dynamic_pointer_cast<PDFAnnotationMarkup>(mainAnnotationController().inspectedObject().annotation());
    m_typePopup->setEnabled(bool(markup));
    if (markup)
        m_typePopup->setCurrentIndex(markup->markupType());
}

void OVMarkupInspectorController::setMarkupType(int item)
{
    const auto markup =
        std::dynamic_pointer_cast<PDFAnnotationMarkup>(mainAnnotationController().inspectedObject().annotation());
    // The range is tested before the cast to the enum, so an index such as -1 changes nothing and
    // names no step.
    if (!markup || item < PDFAnnotationMarkup::Highlight || item > PDFAnnotationMarkup::Underline)
        return;
    nameStep("Set annotation markup type");
    undoableSetMarkupType(markup, PDFAnnotationMarkup::MarkupType(item));
}

#include "moc_OVMarkupInspectorController.cpp"
