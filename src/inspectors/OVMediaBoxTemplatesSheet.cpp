/*
 * Builds the form for one media box template and ties its controls to the selected template in
 * both directions. A user's edit goes through change, which writes straight into the selected
 * template; showTemplate fills the controls from a template and sets which of them are enabled.
 * The handlers listen to activated and clicked, which setCurrentIndex and setChecked do not emit,
 * so filling the form writes nothing back.
 */
#include "inspectors/OVMediaBoxTemplatesSheet.h"

#include "platform/ui/MetricsField.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Bounds as the fields show them: origin, then size.
double valueOf(const QRectF &bounds, OVMediaBoxTemplatesSheet::Value value)
{
    switch (value) {
    case OVMediaBoxTemplatesSheet::Left: return bounds.x();
    case OVMediaBoxTemplatesSheet::Bottom: return bounds.y();
    case OVMediaBoxTemplatesSheet::Right: return bounds.width();
    default: return bounds.height();
    }
}

void setValue(QRectF &bounds, OVMediaBoxTemplatesSheet::Value value, double to)
{
    switch (value) {
    // moveLeft and moveTop shift the rectangle and keep its size, whereas setLeft would move one
    // edge only. With x 10 and width 100, a new Left of 30 leaves the width at 100; setLeft would
    // cut it to 80.
    case OVMediaBoxTemplatesSheet::Left: bounds.moveLeft(to); break;
    case OVMediaBoxTemplatesSheet::Bottom: bounds.moveTop(to); break;
    case OVMediaBoxTemplatesSheet::Right: bounds.setWidth(to); break;
    default: bounds.setHeight(to); break;
    }
}

} // namespace

OVMediaBoxTemplatesSheet::OVMediaBoxTemplatesSheet(const QList<OVMediaBoxTemplate> &templates,
                                                   OVMetricsFormatter *formatter, QWidget *parent)
    : OVTemplatesSheet(tr("Media Box Templates"), templates, OVMediaBoxTemplate(), parent)
    , m_valuesType(new QComboBox(this))
    , m_scales(new QCheckBox(tr("Scale contents"), this))
    , m_proportionately(new QCheckBox(tr("Proportionately"), this))
    , m_alignment(new QComboBox(this))
    , m_selectedPages(new QCheckBox(tr("Apply to selected pages"), this))
{
    // The index of the chosen item is stored in the template as it is, so reordering the items
    // would change what stored templates mean. The same holds for the alignment items below.
    m_valuesType->addItems({tr("Media box"), tr("Margins around the crop box"), tr("Margins around the bleed box"),
                            tr("Margins around the trim box"), tr("Margins around the art box")});
    m_alignment->addItems({tr("Left or bottom"), tr("Centre"), tr("Right or top")});
    for (int value = 0; value < ValueCount; ++value) {
        // A copy for each round, since the lambdas capture it by value and run long after the loop
        // has ended.
        const Value which = Value(value);
        m_values[value] = new MetricsField(
            formatter,
            [this, which]() -> std::optional<double> {
                // The selected template is looked up at each call rather than captured, so the
                // field follows the selection; without one it has no value.
                const OVMediaBoxTemplate *selected = selectedTemplate();
                return selected ? std::optional<double>(valueOf(selected->bounds, which)) : std::nullopt;
            },
            [this, which](double to) { change([which, to](OVMediaBoxTemplate &t) { setValue(t.bounds, which, to); }); },
            this);
    }

    connect(m_valuesType, &QComboBox::activated, this,
            [this](int item) { change([item](OVMediaBoxTemplate &t) { t.templateValuesType = item; }); });
    // Whether the proportional box and the alignment are enabled depends on this flag, so the
    // sheet is shown again after the change.
    connect(m_scales, &QCheckBox::clicked, this, [this](bool on) {
        change([on](OVMediaBoxTemplate &t) { t.scalesContents = on; });
        showSelected();
    });
    connect(m_proportionately, &QCheckBox::clicked, this, [this](bool on) {
        change([on](OVMediaBoxTemplate &t) { t.scalesProportionately = on; });
        showSelected();
    });
    connect(m_alignment, &QComboBox::activated, this,
            [this](int item) { change([item](OVMediaBoxTemplate &t) { t.proportionateScalingAlignment = item; }); });
    connect(m_selectedPages, &QCheckBox::clicked, this,
            [this](bool on) { change([on](OVMediaBoxTemplate &t) { t.applyToSelectedPages = on; }); });

    form()->addRow(tr("Values:"), m_valuesType);
    // The titles stand in the order of the Value enum, as the same index picks the field.
    // QT_TR_NOOP only marks them for translation; tr translates them below.
    const char *const titles[ValueCount] = {QT_TR_NOOP("Left:"), QT_TR_NOOP("Bottom:"), QT_TR_NOOP("Right:"),
                                            QT_TR_NOOP("Top:")};
    for (int value = 0; value < ValueCount; ++value)
        form()->addRow(tr(titles[value]), m_values[value]);
    form()->addRow(m_scales);
    form()->addRow(m_proportionately, m_alignment);
    form()->addRow(m_selectedPages);
    finishSheet();
}

void OVMediaBoxTemplatesSheet::change(const std::function<void(OVMediaBoxTemplate &)> &change)
{
    // Inside this method the name change means the function passed in, not the method, so the call
    // does not recurse.
    if (OVMediaBoxTemplate *selected = selectedTemplate())
        change(*selected);
}

void OVMediaBoxTemplatesSheet::showTemplate(const OVMediaBoxTemplate *selected)
{
    const OVMediaBoxTemplate shown = selected ? *selected : OVMediaBoxTemplate();
    // Index -1 leaves the pop-up blank when nothing is selected; the other controls then show a
    // default template's settings.
    m_valuesType->setCurrentIndex(selected ? shown.templateValuesType : -1);
    m_scales->setChecked(shown.scalesContents);
    m_proportionately->setChecked(shown.scalesProportionately);
    m_alignment->setCurrentIndex(shown.proportionateScalingAlignment);
    m_selectedPages->setChecked(shown.applyToSelectedPages);
    for (QWidget *control : {static_cast<QWidget *>(m_valuesType), static_cast<QWidget *>(m_scales),
                             static_cast<QWidget *>(m_selectedPages)})
        control->setEnabled(selected);
    // Each control needs the one before it: with scalesContents off and scalesProportionately on,
    // the box stays checked but both it and the alignment are disabled.
    m_proportionately->setEnabled(selected && shown.scalesContents);
    m_alignment->setEnabled(selected && shown.scalesContents && shown.scalesProportionately);
    for (MetricsField *field : m_values) {
        field->setEnabled(selected);
        field->refresh();
    }
}

#include "moc_OVMediaBoxTemplatesSheet.cpp"
