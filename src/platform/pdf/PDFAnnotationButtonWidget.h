#pragma once

#include "PDFAnnotationWidget.h"

// A push button, check box or radio button.
class PDFAnnotationButtonWidget : public PDFAnnotationWidget
{
public:
    // Values as the platform numbers them; Unknown for a button of no known kind.
    enum ControlType { Unknown = -1, PushButton = 0, RadioButton = 1, CheckBox = 2 };

    explicit PDFAnnotationButtonWidget(const QRectF &bounds = {});

    Kind kind() const override { return Kind::ButtonWidget; }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    ControlType controlType() const { return m_controlType; }
    void setControlType(ControlType type);
    // 1 on, 0 off.
    int state() const { return m_state; }
    void setState(int state);
    // The name of the on state ("Yes", or the choice a radio button stands for).
    QString onStateValue() const { return m_onStateValue; }
    void setOnStateValue(const QString &value);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    QByteArray fieldType() const override { return "Btn"; }
    int fieldFlags() const override;
    QPDFObjectHandle fieldValue() const override;

    void paintAppearance(QPainter *painter) const override;
    QStringList appearanceStates() const override;
    void paintAppearanceForState(QPainter *painter, const QString &state) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    void paintWithState(QPainter *painter, bool on) const;

    ControlType m_controlType = CheckBox;
    int m_state = 0;
    QString m_onStateValue = QStringLiteral("Yes");
    QString m_caption;
    bool m_highlighted = false;
};
