#pragma once

#include "inspectors/OVAnnotationSpecificController.h"

class OVChoicesModel;
class PDFAnnotationChoiceWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The annotation pane's sub-pane for a list or combo box field: its type,
// field name, value and font, and the table of its choices, which are
// added, removed, edited in place and reordered by dragging.
class OVAnnotationChoiceController : public OVAnnotationSpecificController
{
    Q_OBJECT
public:
    explicit OVAnnotationChoiceController(OVAnnotationInspectorController &mainAnnotationController,
                                          QWidget *parent = nullptr);

    void updateAttributes() override;

    // ---- Edits, as the controls send them ----
    // A list has no value; a pop-up asks the reader to choose.
    void changeChoiceType(int item);
    void setChoiceWidgetFieldName();
    void setDefaultValue();
    // A new choice in front of the selected row, or at the end.
    void addChoice();
    void removeChoice();

    QComboBox *choiceTypePopupButton() const { return m_typePopup; }
    QLineEdit *fieldNameTextField() const { return m_fieldNameField; }
    QLineEdit *defaultValueTextField() const { return m_defaultValueField; }
    QTableView *choicesTableView() const { return m_table; }
    OVChoicesModel *choicesModel() const { return m_choices; }

private:
    std::shared_ptr<PDFAnnotationChoiceWidget> choiceWidget() const;
    void selectRows(int first, int length);

    QComboBox *m_typePopup;
    QLineEdit *m_fieldNameField;
    QLineEdit *m_defaultValueField;
    OVChoicesModel *m_choices;
    QTableView *m_table;
    QPushButton *m_addButton;
    QPushButton *m_removeButton;
    QPushButton *m_fontButton;
};
