/*
 * Shows the inspected annotation's text alignment as a selected segment and writes a chosen
 * segment back as an undoable change. The annotation is shared and held until setInspectedObject
 * gets another; reading and writing both test its kind first, so anything but free text leaves the
 * control and the annotation as they are.
 */
#include "OVFreeTextAnnotationInspectorController.h"

#include "inspectors/OVAlignmentSegments.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationFreeText.h"

#include <QCoreApplication>
#include <QHBoxLayout>

OVFreeTextAnnotationInspectorController::OVFreeTextAnnotationInspectorController(QWidget *parent)
    : QWidget(parent), m_alignmentControl(new OVAlignmentSegments(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_alignmentControl);
    connect(m_alignmentControl, &OVAlignmentSegments::alignmentChosen, this,
            &OVFreeTextAnnotationInspectorController::setAlignment);
}

QButtonGroup *OVFreeTextAnnotationInspectorController::alignmentControl() const
{
    return m_alignmentControl->buttons();
}

void OVFreeTextAnnotationInspectorController::setInspectedObject(std::shared_ptr<PDFAnnotation> annotation)
{
    m_inspected = std::move(annotation);
    updateAttributes();
}

void OVFreeTextAnnotationInspectorController::updateAttributes()
{
    // The kind test has to come before the static_cast, which checks nothing itself.
    if (!m_inspected || m_inspected->kind() != PDFAnnotation::Kind::FreeText)
        return;
    m_alignmentControl->showAlignment(static_cast<const PDFAnnotationFreeText &>(*m_inspected).alignment());
}

void OVFreeTextAnnotationInspectorController::setAlignment(PDFTextAlignment alignment)
{
    if (!m_inspected || m_inspected->kind() != PDFAnnotation::Kind::FreeText)
        return;
    const auto freeText = std::static_pointer_cast<PDFAnnotationFreeText>(m_inspected);
    // An annotation may have no undo manager; the alignment is then still set, and just the step's
    // name is left out.
    if (UndoManager *manager = undoManager(*freeText))
        manager->setActionName(QCoreApplication::translate("AnnotationFreeTextInspector", "Set annotation text alignment"));
    undoableSetAlignment(freeText, alignment);
}

#include "moc_OVFreeTextAnnotationInspectorController.cpp"
