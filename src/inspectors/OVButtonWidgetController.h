#pragma once

#include "inspectors/OVAnnotationSpecificController.h"

#include <QPointer>

class OVLinkInspectorController;
class PDFAnnotationButtonWidget;
class QComboBox;
class QLineEdit;
class QPushButton;

// The annotation pane's sub-pane for a push button, radio button or check
// box: its type, caption, field name, on state and font. When the button
// leads somewhere (a page, another file's page, an address), the link
// sub-pane for its action shows under it. It stays while one button after
// another is inspected.
class OVButtonWidgetController : public OVAnnotationSpecificController
{
    Q_OBJECT
public:
    explicit OVButtonWidgetController(OVAnnotationInspectorController &mainAnnotationController,
                                      QWidget *parent = nullptr);

    void updateAttributes() override;
    void resetMetricsFormatters() override;
    void endGettingLinkDestination(const QPointF &point, const std::shared_ptr<PDFPage> &page) override;

    // ---- Edits, as the controls send them ----
    // A radio button or check box becomes a square as tall as the button.
    void setButtonWidgetType(int type);
    void setButtonWidgetCaption();
    void setButtonWidgetFieldName();
    void setButtonWidgetOnStateValue();

    QComboBox *buttonTypePopupButton() const { return m_typePopup; }
    QLineEdit *captionTextField() const { return m_captionField; }
    QLineEdit *fieldNameTextField() const { return m_fieldNameField; }
    QLineEdit *onStateValueTextField() const { return m_onStateField; }
    // Null until the first button that leads somewhere.
    OVLinkInspectorController *linkController() const { return m_linkController; }

private:
    std::shared_ptr<PDFAnnotationButtonWidget> button() const;
    void showLinkController(bool show);

    QComboBox *m_typePopup;
    QLineEdit *m_captionField;
    QLineEdit *m_fieldNameField;
    QLineEdit *m_onStateField;
    QPushButton *m_fontButton;
    QPointer<OVLinkInspectorController> m_linkController;
};
