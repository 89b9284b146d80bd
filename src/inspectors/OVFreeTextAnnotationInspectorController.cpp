#include "OVFreeTextAnnotationInspectorController.h"

#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationFreeText.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>

#include <array>
#include <optional>

namespace {

// The segments from the left: left, centre, right.
constexpr std::array<PDFTextAlignment, 3> segmentAlignments = {PDFTextAlignment::Left, PDFTextAlignment::Center,
                                                               PDFTextAlignment::Right};

std::optional<int> segmentOfAlignment(PDFTextAlignment alignment)
{
    for (int segment = 0; segment < int(segmentAlignments.size()); ++segment)
        if (segmentAlignments[segment] == alignment)
            return segment;
    return std::nullopt;
}

} // namespace

OVFreeTextAnnotationInspectorController::OVFreeTextAnnotationInspectorController(QWidget *parent)
    : QWidget(parent), m_alignmentControl(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    const char *const titles[] = {QT_TR_NOOP("Left"), QT_TR_NOOP("Center"), QT_TR_NOOP("Right")};
    for (int segment = 0; segment < int(segmentAlignments.size()); ++segment) {
        auto *button = new QToolButton(this);
        button->setText(QCoreApplication::translate("AnnotationFreeTextInspector", titles[segment]));
        button->setCheckable(true);
        m_alignmentControl->addButton(button, segment);
        layout->addWidget(button);
    }
    layout->addStretch();
    m_alignmentControl->setExclusive(true);
    connect(m_alignmentControl, &QButtonGroup::idClicked, this, &OVFreeTextAnnotationInspectorController::setAlignment);
}

void OVFreeTextAnnotationInspectorController::setInspectedObject(std::shared_ptr<PDFAnnotation> annotation)
{
    m_inspected = std::move(annotation);
    updateAttributes();
}

void OVFreeTextAnnotationInspectorController::updateAttributes()
{
    if (!m_inspected || m_inspected->kind() != PDFAnnotation::Kind::FreeText)
        return;
    const auto &freeText = static_cast<const PDFAnnotationFreeText &>(*m_inspected);
    if (const std::optional<int> segment = segmentOfAlignment(freeText.alignment()))
        m_alignmentControl->button(*segment)->setChecked(true);
}

void OVFreeTextAnnotationInspectorController::setAlignment(int segment)
{
    if (!m_inspected || m_inspected->kind() != PDFAnnotation::Kind::FreeText || segment < 0
        || segment >= int(segmentAlignments.size()))
        return;
    const auto freeText = std::static_pointer_cast<PDFAnnotationFreeText>(m_inspected);
    if (UndoManager *manager = undoManager(*freeText))
        manager->setActionName(QCoreApplication::translate("AnnotationFreeTextInspector", "Set annotation text alignment"));
    undoableSetAlignment(freeText, segmentAlignments[segment]);
}
