/*
 * Models a form field whose value is picked from a list, as one class for two looks: m_listChoice
 * tells a list box from a pop-up menu. The field's text and its choices are held here, next to
 * what the widget base keeps.
 */
#pragma once

#include "PDFAnnotationWidget.h"

#include <QStringList>

// A list box or a pop-up menu (combo box) of choices.
class PDFAnnotationChoiceWidget : public PDFAnnotationWidget
{
public:
    using PDFAnnotationWidget::PDFAnnotationWidget;

    Kind kind() const override { return Kind::ChoiceWidget; }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &value);
    QStringList choices() const { return m_choices; }
    void setChoices(const QStringList &choices);
    // True for a list box, false for a pop-up menu.
    bool isListChoice() const { return m_listChoice; }
    void setIsListChoice(bool list);

    // In PDF both forms are choice fields, so the type is the same and a field flag separates
    // them.
    QByteArray fieldType() const override { return "Ch"; }
    int fieldFlags() const override;
    QPDFObjectHandle fieldValue() const override;

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    QString m_stringValue;
    QStringList m_choices;
    // A new widget is a pop-up menu until this is set.
    bool m_listChoice = false;
};
