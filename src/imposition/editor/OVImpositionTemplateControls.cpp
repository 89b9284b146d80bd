/*
 * Builds the tabs that edit one shared imposition template and keeps their controls in step with
 * it. countBox, flagBox and choiceBox tie a control to the template both ways: a refresher loads
 * its value, and a handler writes the user's change and then calls adjustControlsToTemplate, which
 * runs the refreshers again. Length fields write without that reload. Creep and the
 * step-and-repeat rules have loaders of their own, because what they show is derived from the
 * template or is a list rebuilt from it.
 */
#include "imposition/editor/OVImpositionTemplateControls.h"

#include "foundation/OVMetricsFormatter.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/editor/OVImpositionBoxes.h"
#include "imposition/editor/OVPageSequenceGrid.h"
#include "imposition/editor/OVSlotCreepFactorModel.h"
#include "imposition/editor/OVStepRepeatRuleRow.h"
#include "platform/ui/MetricsField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString placeHolder = QStringLiteral("--");

} // namespace

OVImpositionTemplateControls::OVImpositionTemplateControls(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_message(new QLabel(this))
{
    const OVUnitType unit = OVMetricsFormatter::sharedUnitType();
    // The formatters come before the tabs, so that lengthField has one to hand to a field built
    // there.
    m_slotFormatter = new OVMetricsFormatter(unit, 3, placeHolder, 1.0f, OVMetricsFormatter::largestValue, this);
    m_lengthFormatter = new OVMetricsFormatter(unit, 3, placeHolder, 0.0f, OVMetricsFormatter::largestValue, this);
    m_thicknessFormatter = new OVMetricsFormatter(unit, 4, placeHolder, 0.0f, OVMetricsFormatter::largestValue, this);
    // Refused input from any of the three ends up in the one label, which stays until a field made
    // by lengthField is edited or another template is set.
    for (OVMetricsFormatter *formatter : {m_slotFormatter, m_lengthFormatter, m_thicknessFormatter})
        connect(formatter, &OVMetricsFormatter::inputRefused, m_message, &QLabel::setText);

    m_tabs->setObjectName(QStringLiteral("templateTabs"));
    m_tabs->addTab(makeLayoutTab(), tr("Layout"));
    m_tabs->addTab(makePagesTab(), tr("Pages"));
    m_tabs->addTab(makeSheetTab(), tr("Sheet"));
    m_tabs->addTab(makeBoxesTab(), tr("Boxes"));
    m_tabs->addTab(makeMarksTab(), tr("Marks"));
    m_tabs->addTab(makeCreepTab(), tr("Creep"));
    m_message->setObjectName(QStringLiteral("templateMessage"));
    m_message->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_message);
    // Comes last because it reaches into widgets of the tabs; with no template it leaves the
    // controls disabled.
    setTemplate(nullptr);
}

void OVImpositionTemplateControls::setTemplate(std::shared_ptr<OVImpositionTemplate> imposition)
{
    // The template is shared, not copied, so edits show at once to whoever else holds it.
    m_template = std::move(imposition);
    m_message->clear();
    // The refreshers run before adjustCreepFields sets the same value; one that reads it would
    // otherwise show the thickness of the previous template.
    if (m_template)
        m_creepStackThickness = m_template->settings.sheetThickness;
    adjustControlsToTemplate();
}

void OVImpositionTemplateControls::adjustControlsToTemplate()
{
    setEnabled(m_template != nullptr);
    // The sequences and the rule list are updated even for null, so that nothing of the previous
    // template stays visible. What follows the return below dereferences the template.
    m_frontSequence->setTemplate(m_template);
    m_backSequence->setTemplate(m_template);
    loadStepAndRepeatRules();
    if (!m_template)
        return;
    // setValue and setChecked emit the same signals as a user's edit, and the handlers of those
    // signals write to the template and reload the controls. The flag marks the time in which
    // changes come from loading.
    m_refreshing = true;
    for (const Refresher &refresh : m_refreshers)
        refresh();
    // Follows the refreshers, because a field refreshed later would put a number over the
    // placeholder of a box that is not manual.
    adjustDisplayBoxTextFieldsToTemplate();
    adjustSheetMarginFields();
    adjustCreepFields();
    m_refreshing = false;
}

void OVImpositionTemplateControls::setSheetSideEdited(int side)
{
    if (side == m_sheetSideEdited)
        return;
    m_sheetSideEdited = side;
    m_creepFactors->setTemplate(m_template, m_sheetSideEdited != 0);
}

QSpinBox *OVImpositionTemplateControls::countBox(const QString &name, int minimum, int maximum,
                                                 std::function<unsigned()> read, std::function<void(unsigned)> write)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    // A number is taken when it is complete: typing 12 must not pass through 1.
    box->setKeyboardTracking(false);
    // A value outside the box's range is shown as the nearest bound. read may dereference the
    // template, as refreshers run only when there is one.
    m_refreshers.push_back([box, read] { box->setValue(int(read())); });
    connect(box, &QSpinBox::valueChanged, this, [this, write](int value) {
        if (!editable())
            return;
        write(unsigned(value));
        // Other controls may depend on the number just written, so the whole set is loaded again.
        adjustControlsToTemplate();
    });
    return box;
}

// One box for one or more flags that go together: checked when any is set,
// and setting or clearing them all.
QCheckBox *OVImpositionTemplateControls::flagBox(const QString &name, const QString &title,
                                                 QList<OVImpositionFlag> flags)
{
    auto *box = new QCheckBox(title);
    box->setObjectName(name);
    m_refreshers.push_back([this, box, flags] {
        box->setChecked(std::any_of(flags.begin(), flags.end(), [this](OVImpositionFlag flag) {
            return m_template->flag(flag);
        }));
    });
    connect(box, &QCheckBox::toggled, this, [this, flags](bool on) {
        if (!editable())
            return;
        // The flags are written together before the reload. With one of two flags set the box
        // shows checked: a click clears both, the next one sets both.
        for (OVImpositionFlag flag : flags)
            m_template->setFlag(flag, on);
        adjustControlsToTemplate();
    });
    return box;
}

QComboBox *OVImpositionTemplateControls::choiceBox(const QString &name, const QList<std::pair<QString, int>> &choices,
                                                   std::function<int()> read, std::function<void(int)> write)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    for (const auto &[title, value] : choices)
        box->addItem(title, value);
    // A code that is not among the choices gives index -1, which leaves the box blank rather than
    // showing a wrong choice.
    m_refreshers.push_back([box, read] { box->setCurrentIndex(box->findData(read())); });
    // activated comes from the user alone, so loading the index above does not reach this handler.
    connect(box, &QComboBox::activated, this, [this, box, write](int index) {
        if (!editable())
            return;
        write(box->itemData(index).toInt());
        adjustControlsToTemplate();
    });
    return box;
}

MetricsField *OVImpositionTemplateControls::lengthField(const QString &name, OVMetricsFormatter *formatter,
                                                        std::function<double()> read,
                                                        std::function<void(double)> write)
{
    // The field can ask for its value while there is no template, hence the 0. After a write the
    // other controls are not reloaded; a write function that affects them has to see to that
    // itself.
    auto *field = new MetricsField(
        formatter, [this, read] { return m_template ? read() : 0.0; },
        [this, write](double value) {
            if (m_template)
                write(value);
        });
    field->setObjectName(name);
    m_refreshers.push_back([field] { field->refresh(); });
    connect(field, &MetricsField::edited, m_message, &QLabel::clear);
    return field;
}

// The four margins of a manual box; the box's own margins are not used
// otherwise, and show the placeholder.
void OVImpositionTemplateControls::adjustDisplayBoxTextFieldsToTemplate()
{
    for (int box = 0; box < 4; ++box) {
        // The type and bounds tables and m_boxFields share one index, so their order has to stay
        // the same.
        const bool isManual = m_template->settings.*OVImpositionBoxTypes[box] == OVImpositionManualBox;
        for (MetricsField *field : m_boxFields[box]) {
            field->setEnabled(isManual);
            if (isManual)
                field->refresh();
            else
                field->setText(placeHolder);
        }
    }
}

// Margins only mean something on a sheet of the template's own size, which
// takes a width and a height.
void OVImpositionTemplateControls::adjustSheetMarginFields()
{
    const QSizeF sheet = m_template->settings.sheetSize;
    const bool hasSheetSize = sheet.width() > 0 && sheet.height() > 0;
    for (MetricsField *field : m_sheetMarginFields) {
        field->setEnabled(hasSheetSize);
        // Refreshed even when disabled, so the stored margins remain readable.
        field->refresh();
    }
}

void OVImpositionTemplateControls::adjustCreepFields()
{
    const float thickness = m_template->settings.sheetThickness;
    // The template keeps the thickness of one sheet, not the stack it was measured from. After a
    // reload, 10 sheets of 3 therefore appear as 1 sheet of 0.3.
    m_creepStackThickness = thickness;
    m_creepStackSize->setValue(thickness > 0 ? 1 : 0);
    m_creepStatic->setText(thickness > 0 ? tr("sheet is") : tr("sheets are"));
    m_creepThicknessField->refresh();
    m_creepFactors->setTemplate(m_template, m_sheetSideEdited != 0);
}

// The thickness of one sheet from that of a stack of them; none without a
// stack or a thickness.
void OVImpositionTemplateControls::setCreep()
{
    if (!editable())
        return;
    const int sheets = m_creepStackSize->value();
    const double thickness = m_creepStackThickness;
    // A stack of 20 sheets 2 thick gives 0.1 a sheet; testing the count first avoids a division by
    // zero.
    m_template->settings.sheetThickness = sheets != 0 && thickness > 0 ? float(thickness / sheets) : 0.0f;
    // Only the wording is updated here: adjustCreepFields would set the stack back to one sheet
    // while the user is still entering it.
    m_creepStatic->setText(sheets == 1 ? tr("sheet is") : tr("sheets are"));
}

void OVImpositionTemplateControls::loadStepAndRepeatRules()
{
    // Rows hold an index into the rules, which adding or removing one can make stale, so the list
    // is rebuilt whole. Clearing also deletes the row widgets.
    m_rules->clear();
    const bool stepAndRepeat = m_template && m_template->isStepAndRepeat();
    m_pageDistribution->setCurrentIndex(stepAndRepeat ? 1 : 0);
    if (!stepAndRepeat)
        return;
    for (int index = 0; index < m_template->stepAndRepeatRules.size(); ++index) {
        auto *item = new QListWidgetItem(m_rules);
        auto *row = new OVStepRepeatRuleRow(m_template, index);
        // The item has no text to size itself by; without the hint the row widget would be
        // squeezed.
        item->setSizeHint(row->sizeHint());
        m_rules->setItemWidget(item, row);
    }
}

void OVImpositionTemplateControls::addRule()
{
    if (!m_template)
        return;
    OVStepRepeatRule rule;
    rule.ruleType = OVStepRepeatRule::PageGroups;
    // For page groups the location is the group size and the length is not used, so a new rule
    // lays out each page of the document once, in order.
    rule.pageRanges = {OVPageRange{1, 0}};
    rule.distributionAmount = 1;
    m_template->stepAndRepeatRules.append(rule);
    loadStepAndRepeatRules();
    // Selected after the reload, which clears the list and with it the selection.
    m_rules->setCurrentRow(m_rules->count() - 1);
}

void OVImpositionTemplateControls::removeRule()
{
    if (!m_template || m_template->stepAndRepeatRules.isEmpty())
        return;
    const int selected = m_rules->currentRow();
    const int count = int(m_template->stepAndRepeatRules.size());
    // Without a selection currentRow is -1 and the last rule goes: of three rules, the one at
    // index 2.
    m_template->stepAndRepeatRules.removeAt(selected >= 0 && selected < count ? selected : count - 1);
    loadStepAndRepeatRules();
}

#include "moc_OVImpositionTemplateControls.cpp"
