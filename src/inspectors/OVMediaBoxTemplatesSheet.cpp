#include "inspectors/OVMediaBoxTemplatesSheet.h"

#include "platform/ui/MetricsField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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
    case OVMediaBoxTemplatesSheet::Left: bounds.moveLeft(to); break;
    case OVMediaBoxTemplatesSheet::Bottom: bounds.moveTop(to); break;
    case OVMediaBoxTemplatesSheet::Right: bounds.setWidth(to); break;
    default: bounds.setHeight(to); break;
    }
}

} // namespace

OVMediaBoxTemplatesSheet::OVMediaBoxTemplatesSheet(const QList<OVMediaBoxTemplate> &templates,
                                                   OVMetricsFormatter *formatter, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_templates(templates)
    , m_list(new QListWidget(this))
    , m_add(new QPushButton(QStringLiteral("+"), this))
    , m_remove(new QPushButton(QStringLiteral("−"), this))
    , m_name(new QLineEdit(this))
    , m_valuesType(new QComboBox(this))
    , m_scales(new QCheckBox(tr("Scale contents"), this))
    , m_proportionately(new QCheckBox(tr("Proportionately"), this))
    , m_alignment(new QComboBox(this))
    , m_selectedPages(new QCheckBox(tr("Apply to selected pages"), this))
{
    setWindowTitle(tr("Media Box Templates"));
    m_valuesType->addItems({tr("Media box"), tr("Margins around the crop box"), tr("Margins around the bleed box"),
                            tr("Margins around the trim box"), tr("Margins around the art box")});
    m_alignment->addItems({tr("Left or bottom"), tr("Centre"), tr("Right or top")});
    for (int value = 0; value < ValueCount; ++value) {
        const Value which = Value(value);
        m_values[value] = new MetricsField(
            formatter,
            [this, which]() -> std::optional<double> {
                const int row = selectedRow();
                return row < 0 ? std::nullopt : std::optional<double>(valueOf(m_templates[row].bounds, which));
            },
            [this, which](double to) { change([which, to](OVMediaBoxTemplate &t) { setValue(t.bounds, which, to); }); },
            this);
    }
    for (const OVMediaBoxTemplate &mediaBoxTemplate : m_templates)
        m_list->addItem(mediaBoxTemplate.name);

    connect(m_list, &QListWidget::currentRowChanged, this, &OVMediaBoxTemplatesSheet::showSelected);
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_templates.append(OVMediaBoxTemplate());
        m_list->addItem(m_templates.last().name);
        m_list->setCurrentRow(int(m_templates.size()) - 1);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const int row = selectedRow();
        if (row < 0)
            return;
        m_templates.removeAt(row);
        delete m_list->takeItem(row);
        showSelected();
    });
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        change([this](OVMediaBoxTemplate &t) { t.name = m_name->text(); });
        if (const int row = selectedRow(); row >= 0)
            m_list->item(row)->setText(m_templates[row].name);
    });
    connect(m_valuesType, &QComboBox::activated, this,
            [this](int item) { change([item](OVMediaBoxTemplate &t) { t.templateValuesType = item; }); });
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

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Taking the focus from a field commits what was typed in it.
        setFocus();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_remove);
    listButtons->addStretch();
    auto *form = new QFormLayout;
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Values:"), m_valuesType);
    const char *const titles[ValueCount] = {QT_TR_NOOP("Left:"), QT_TR_NOOP("Bottom:"), QT_TR_NOOP("Right:"),
                                            QT_TR_NOOP("Top:")};
    for (int value = 0; value < ValueCount; ++value)
        form->addRow(tr(titles[value]), m_values[value]);
    form->addRow(m_scales);
    form->addRow(m_proportionately, m_alignment);
    form->addRow(m_selectedPages);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(listButtons);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_list->setCurrentRow(m_templates.isEmpty() ? -1 : 0);
    showSelected();
}

int OVMediaBoxTemplatesSheet::selectedRow() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_templates.size() ? row : -1;
}

void OVMediaBoxTemplatesSheet::change(const std::function<void(OVMediaBoxTemplate &)> &change)
{
    if (const int row = selectedRow(); row >= 0)
        change(m_templates[row]);
}

void OVMediaBoxTemplatesSheet::showSelected()
{
    const int row = selectedRow();
    const OVMediaBoxTemplate shown = row >= 0 ? m_templates[row] : OVMediaBoxTemplate();
    m_name->setText(row >= 0 ? shown.name : QString());
    m_valuesType->setCurrentIndex(row >= 0 ? shown.templateValuesType : -1);
    m_scales->setChecked(shown.scalesContents);
    m_proportionately->setChecked(shown.scalesProportionately);
    m_alignment->setCurrentIndex(shown.proportionateScalingAlignment);
    m_selectedPages->setChecked(shown.applyToSelectedPages);
    for (QWidget *control : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_valuesType),
                             static_cast<QWidget *>(m_scales), static_cast<QWidget *>(m_selectedPages),
                             static_cast<QWidget *>(m_remove)})
        control->setEnabled(row >= 0);
    m_proportionately->setEnabled(row >= 0 && shown.scalesContents);
    m_alignment->setEnabled(row >= 0 && shown.scalesContents && shown.scalesProportionately);
    for (MetricsField *field : m_values) {
        field->setEnabled(row >= 0);
        field->refresh();
    }
}
