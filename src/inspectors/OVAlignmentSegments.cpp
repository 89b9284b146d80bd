/*
 * Builds a row of exclusive buttons and ties it to the alignment values through one table: a
 * button's id is its index in segmentAlignments. A click looks the value up by id and emits it;
 * showAlignment searches the table the other way and checks the matching button.
 */
#include "inspectors/OVAlignmentSegments.h"

#include "inspectors/OVInspectorPanelItemController.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include <array>

namespace {

// The segments from the left: left, centre, right.
constexpr std::array<PDFTextAlignment, 3> segmentAlignments = {PDFTextAlignment::Left, PDFTextAlignment::Center,
                                                               PDFTextAlignment::Right};

} // namespace

OVAlignmentSegments::OVAlignmentSegments(QWidget *parent) : QWidget(parent), m_buttons(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // In the order of segmentAlignments, whose size bounds the loop: a new segment needs an entry
    // in both.
    const char *const titles[] = {QT_TRANSLATE_NOOP("Localizable", "Left"), QT_TRANSLATE_NOOP("Localizable", "Center"),
                                  QT_TRANSLATE_NOOP("Localizable", "Right")};
    for (int segment = 0; segment < int(segmentAlignments.size()); ++segment) {
        auto *button = new QToolButton(this);
        button->setText(OVInspectorPanelItemController::localized(titles[segment]));
        button->setCheckable(true);
        m_buttons->addButton(button, segment);
        layout->addWidget(button);
    }
    layout->addStretch();
    m_buttons->setExclusive(true);
    // idClicked comes from clicks and not from setChecked, so showing a value does not report it
    // as a choice. A click on the segment already checked is reported again.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int segment) {
        if (segment >= 0 && segment < int(segmentAlignments.size()))
            emit alignmentChosen(segmentAlignments[size_t(segment)]);
    });
}

void OVAlignmentSegments::showAlignment(PDFTextAlignment alignment)
{
    for (int segment = 0; segment < int(segmentAlignments.size()); ++segment)
        if (segmentAlignments[size_t(segment)] == alignment)
            m_buttons->button(segment)->setChecked(true);
}

#include "moc_OVAlignmentSegments.cpp"
