#pragma once

#include "inspectors/OVAnnotationSpecificController.h"

class QComboBox;

// The annotation pane's sub-pane for a text markup: highlight, strike-out or
// underline.
class OVMarkupInspectorController : public OVAnnotationSpecificController
{
    Q_OBJECT
public:
    explicit OVMarkupInspectorController(OVAnnotationInspectorController &mainAnnotationController,
                                         QWidget *parent = nullptr);

    void updateAttributes() override;
    void setMarkupType(int item);

    QComboBox *markupTypePopupButton() const { return m_typePopup; }

private:
    QComboBox *m_typePopup;
};
