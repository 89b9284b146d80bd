/*
 * Lets the user choose a note's icon and whether its pop-up starts open. The controls hold no
 * state of their own worth keeping: updateAttributes() fills them from the note the annotation
 * pane inspects at that moment, and each edit looks that note up again. An edit first checks its
 * input, then names the undo step, then changes the note or its pop-up through an undoable
 * function.
 */
#include "inspectors/OVAnnotationPopupController.h"

#include "inspectors/OVAnnotationInspectorController.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// In the order of the icon numbers.
const char *const iconTitles[] = {
    QT_TRANSLATE_NOOP("Localizable", "Comment"),       QT_TRANSLATE_NOOP("Localizable", "Key"),
    QT_TRANSLATE_NOOP("Localizable", "Note"),          QT_TRANSLATE_NOOP("Localizable", "Help"),
    QT_TRANSLATE_NOOP("Localizable", "New Paragraph"), QT_TRANSLATE_NOOP("Localizable", "Paragraph"),
    QT_TRANSLATE_NOOP("Localizable", "Insert")};

} // namespace

OVAnnotationPopupController::OVAnnotationPopupController(OVAnnotationInspectorController &mainAnnotationController,
                                                         QWidget *parent)
    : OVAnnotationSpecificController(mainAnnotationController, parent)
    , m_iconPopup(new QComboBox)
    , m_openSwitch(new QCheckBox(OVInspectorPanelItemController::localized("Open when the document opens")))
{
    m_iconPopup->setObjectName(QStringLiteral("annotationTextIconTypePopupButton"));
    // The position of a title is its icon number in both directions: picking the third, Note,
    // sends 2, which is cast to an IconType unchanged, so the titles may not be sorted or
    // filtered.
    for (const char *title : iconTitles)
        m_iconPopup->addItem(OVInspectorPanelItemController::localized(title));
    auto *box = new QGroupBox(OVInspectorPanelItemController::localized("Note"));
    auto *form = new QFormLayout(box);
    form->addRow(OVInspectorPanelItemController::localized("Icon:"), m_iconPopup);
    form->addRow(m_openSwitch);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // QComboBox::activated and QCheckBox::clicked are not emitted when code sets an index or a
    // tick, so filling the controls starts no edit.
    connect(m_iconPopup, &QComboBox::activated, this, &OVAnnotationPopupController::changeAnnotationTextIconType);
    connect(m_openSwitch, &QCheckBox::clicked, this, &OVAnnotationPopupController::changePopupDefaultState);
}

std::shared_ptr<PDFAnnotationText> OVAnnotationPopupController::note() const
{
    // Gives null both when nothing is inspected and when the annotation is of another kind, so
    // callers test the result.
    return std::dynamic_pointer_cast<PDFAnnotationText>(mainAnnotationController().inspectedObject().annotation());
}

void OVAnnotationPopupController::updateAttributes()
{
    const std::shared_ptr<PDFAnnotationText> shown = note();
    m_iconPopup->setEnabled(bool(shown));
    m_openSwitch->setEnabled(shown && shown->popup());
    // Without a note the disabled controls keep the values they last showed.
    if (!shown)
        return;
    m_iconPopup->setCurrentIndex(shown->iconType());
    m_openSwitch->setChecked(shown->popup() && shown->popup()->isOpen());
}

void OVAnnotationPopupController::changeAnnotationTextIconType(int item)
{
    const std::shared_ptr<PDFAnnotationText> shown = note();
    // Guards the cast below: an index of -1, or one past Insert, must not become an icon type.
    if (!shown || item < PDFAnnotationText::Comment || item > PDFAnnotationText::Insert)
        return;
    nameStep("Set annotation note type");
    undoableSetIconType(shown, PDFAnnotationText::IconType(item));
}

void OVAnnotationPopupController::changePopupDefaultState(bool open)
{
    const std::shared_ptr<PDFAnnotationText> shown = note();
    if (!shown || !shown->popup())
        return;
    nameStep("Set annotation popup default state");
    undoableSetIsOpen(shown->popup(), open);
}

#include "moc_OVAnnotationPopupController.cpp"
