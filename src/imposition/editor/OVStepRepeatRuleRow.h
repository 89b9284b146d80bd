#pragma once

#include <QWidget>

#include <memory>

class OVImpositionTemplate;
class OVStepRepeatRule;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// One row of the rule list: the rule's type, its page ranges, and how often
// or on how many sheets its pages are repeated. Every change goes into the
// template's rule at once; accepted page ranges when their field is left.
class OVStepRepeatRuleRow : public QWidget
{
    Q_OBJECT
public:
    // The row edits the rule at ruleIndex of the template.
    OVStepRepeatRuleRow(std::shared_ptr<OVImpositionTemplate> imposition, int ruleIndex, QWidget *parent = nullptr);

    // Shows the rule in the controls.
    void reflectValues();

private:
    OVStepRepeatRule &rule() const;
    void changeRuleType(int type);
    void changeDistributionType(int type);
    void changeDistributionAmount(int amount);
    void commitPageRanges();
    void showRefusal(const QString &refusal);
    QString unitText() const;

    std::shared_ptr<OVImpositionTemplate> m_template;
    int m_ruleIndex;
    QComboBox *m_type;
    QLineEdit *m_pageRanges;
    QComboBox *m_distribution;
    QSpinBox *m_amount;
    QLabel *m_unit;
};
