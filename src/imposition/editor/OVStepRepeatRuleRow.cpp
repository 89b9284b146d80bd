/*
 * Keeps a row of controls and one rule of the template in step, in both directions. reflectValues
 * copies the rule into the controls, and the change slots, connected to the controls' signals,
 * write into the template through rule(). Page ranges take a longer way: their text is parsed when
 * editing finishes, and either replaces the rule's ranges or is marked as refused. A change of the
 * rule's type also resets what depends on it, so that slot ends by showing the whole rule again.
 */
#include "imposition/editor/OVStepRepeatRuleRow.h"

#include "imposition/OVImpositionTemplate.h"
#include "imposition/editor/OVPageRangeTokens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>

OVStepRepeatRuleRow::OVStepRepeatRuleRow(std::shared_ptr<OVImpositionTemplate> imposition, int ruleIndex,
                                         QWidget *parent)
    : QWidget(parent)
    , m_template(std::move(imposition))
    , m_ruleIndex(ruleIndex)
    , m_type(new QComboBox(this))
    , m_pageRanges(new QLineEdit(this))
    , m_distribution(new QComboBox(this))
    , m_amount(new QSpinBox(this))
    , m_unit(new QLabel(this))
{
    // The items' order gives the rule's type and distribution numbers.
    m_type->setObjectName(QStringLiteral("ruleTypePopUp"));
    m_type->addItems({tr("Pages"), tr("Groups of"), tr("Empty slot")});
    m_pageRanges->setObjectName(QStringLiteral("pageRangesField"));
    m_pageRanges->setPlaceholderText(tr("e.g. 1-2, 5"));
    m_distribution->setObjectName(QStringLiteral("distributionTypePopUp"));
    m_distribution->addItems({tr("repeated"), tr("filling")});
    m_amount->setObjectName(QStringLiteral("distributionAmountField"));
    // A spin box stops at 99 by default, so the range must be in place before reflectValues sets
    // the amount.
    m_amount->setRange(0, int(OVStepRepeatRule::MaximumDistributionAmount));
    m_unit->setObjectName(QStringLiteral("distributionUnitLabel"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_type);
    layout->addWidget(m_pageRanges, 1);
    layout->addWidget(m_distribution);
    layout->addWidget(m_amount);
    layout->addWidget(m_unit);

    connect(m_type, &QComboBox::activated, this, &OVStepRepeatRuleRow::changeRuleType);
    connect(m_distribution, &QComboBox::activated, this, &OVStepRepeatRuleRow::changeDistributionType);
    connect(m_amount, &QSpinBox::valueChanged, this, &OVStepRepeatRuleRow::changeDistributionAmount);
    connect(m_pageRanges, &QLineEdit::editingFinished, this, &OVStepRepeatRuleRow::commitPageRanges);
    reflectValues();
}

// Looked up anew on each call, with no check of the index: the row is valid as long as the
// template still has a rule at m_ruleIndex.
OVStepRepeatRule &OVStepRepeatRuleRow::rule() const
{
    return m_template->stepAndRepeatRules[m_ruleIndex];
}

void OVStepRepeatRuleRow::reflectValues()
{
    const OVStepRepeatRule &shown = rule();
    // setValue emits valueChanged, whereas setCurrentIndex does not emit activated. Unblocked,
    // showing a rule whose amount lies above the maximum would write the clamped amount back into
    // it.
    const QSignalBlocker blockAmount(m_amount);
    m_type->setCurrentIndex(shown.ruleType);
    m_distribution->setCurrentIndex(shown.distributionType);
    // Only page ranges can fill sheets.
    if (auto *items = qobject_cast<QStandardItemModel *>(m_distribution->model()))
        items->item(OVStepRepeatRule::FillSheets)->setEnabled(shown.ruleType == OVStepRepeatRule::PageRanges);
    // Compared as unsigned before the cast, so a number too large for int shows as the maximum and
    // not as a negative amount.
    m_amount->setValue(int(qMin<unsigned>(shown.distributionAmount, OVStepRepeatRule::MaximumDistributionAmount)));
    const bool takesPages = shown.ruleType != OVStepRepeatRule::NoPages;
    m_pageRanges->setEnabled(takesPages);
    m_pageRanges->setText(takesPages ? OVPageRangeTokens::text(shown.pageRanges) : QString());
    showRefusal(QString());
    m_unit->setText(unitText());
}

void OVStepRepeatRuleRow::changeRuleType(int type)
{
    OVStepRepeatRule &edited = rule();
    edited.ruleType = type;
    // Ranges are parsed by the rule's type, so those entered for the old type are dropped;
    // reflectValues then empties the field.
    edited.pageRanges.clear();
    // Filling sheets takes page ranges: a rule of another type repeats.
    if (type != OVStepRepeatRule::PageRanges)
        edited.distributionType = OVStepRepeatRule::RepeatTimes;
    reflectValues();
}

void OVStepRepeatRuleRow::changeDistributionType(int type)
{
    rule().distributionType = type;
    m_unit->setText(unitText());
}

void OVStepRepeatRuleRow::changeDistributionAmount(int amount)
{
    rule().distributionAmount = unsigned(amount);
    m_unit->setText(unitText());
}

void OVStepRepeatRuleRow::commitPageRanges()
{
    const OVPageRangeTokens::Result result = OVPageRangeTokens::parse(m_pageRanges->text(), rule().ruleType);
    if (!result.isAccepted()) {
        showRefusal(result.refusal);
        return;
    }
    rule().pageRanges = result.ranges;
    // The field is rewritten from the parsed ranges, so it shows what the rule now holds rather
    // than what was typed.
    m_pageRanges->setText(OVPageRangeTokens::text(result.ranges));
    showRefusal(QString());
}

// A refused text stays for the user to correct, the field marked and the
// reason in its tip; the rule keeps its ranges meanwhile.
void OVStepRepeatRuleRow::showRefusal(const QString &refusal)
{
    m_pageRanges->setProperty("refused", !refusal.isEmpty());
    m_pageRanges->setToolTip(refusal);
    m_pageRanges->setStyleSheet(refusal.isEmpty() ? QString()
                                                  : QStringLiteral("QLineEdit { background: #fbd0d0; }"));
}

// An amount of 1 gives "sheet", 0 and 2 give "sheets"; a repeating rule reads "times" whatever its
// amount.
QString OVStepRepeatRuleRow::unitText() const
{
    const OVStepRepeatRule &shown = rule();
    if (shown.distributionType != OVStepRepeatRule::FillSheets)
        return tr("times");
    return shown.distributionAmount == 1 ? tr("sheet") : tr("sheets");
}

#include "moc_OVStepRepeatRuleRow.cpp"
