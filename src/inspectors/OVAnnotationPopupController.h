#pragma once

#include "inspectors/OVAnnotationSpecificController.h"

class PDFAnnotationText;
class QCheckBox;
class QComboBox;

// The annotation pane's sub-pane for a note: its icon, and whether its
// pop-up shows open when the document opens.
class OVAnnotationPopupController : public OVAnnotationSpecificController
{
    Q_OBJECT
public:
    explicit OVAnnotationPopupController(OVAnnotationInspectorController &mainAnnotationController,
                                         QWidget *parent = nullptr);

    void updateAttributes() override;

    // ---- Edits, as the controls send them ----
    void changeAnnotationTextIconType(int item);
    // A note without a pop-up has no such state: the switch is off for it.
    void changePopupDefaultState(bool open);

    QComboBox *annotationTextIconTypePopupButton() const { return m_iconPopup; }
    QCheckBox *popupOpenByDefaultSwitch() const { return m_openSwitch; }

private:
    std::shared_ptr<PDFAnnotationText> note() const;

    QComboBox *m_iconPopup;
    QCheckBox *m_openSwitch;
};
