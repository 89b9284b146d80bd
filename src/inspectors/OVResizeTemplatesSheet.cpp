#include "inspectors/OVResizeTemplatesSheet.h"

#include "platform/ui/MetricsField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

OVResizeTemplatesSheet::OVResizeTemplatesSheet(const QList<OVResizeTemplate> &templates,
                                               OVMetricsFormatter *sizeFormatter, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_templates(templates)
    , m_list(new QListWidget(this))
    , m_add(new QPushButton(QStringLiteral("+"), this))
    , m_remove(new QPushButton(QStringLiteral("−"), this))
    , m_name(new QLineEdit(this))
{
    setWindowTitle(tr("Size Templates"));
    const auto sizeField = [this, sizeFormatter](bool width) {
        return new MetricsField(
            sizeFormatter,
            [this, width]() -> std::optional<double> {
                const int row = selectedRow();
                if (row < 0)
                    return std::nullopt;
                return width ? m_templates[row].size.width() : m_templates[row].size.height();
            },
            [this, width](double value) {
                const int row = selectedRow();
                if (row < 0)
                    return;
                // The formatter refuses less than a point.
                QSizeF &size = m_templates[row].size;
                (width ? size.rwidth() : size.rheight()) = std::max(1.0, value);
            },
            this);
    };
    m_width = sizeField(true);
    m_height = sizeField(false);
    for (const OVResizeTemplate &sizeTemplate : m_templates)
        m_list->addItem(sizeTemplate.name);

    connect(m_list, &QListWidget::currentRowChanged, this, &OVResizeTemplatesSheet::showSelected);
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_templates.append(OVResizeTemplate::make());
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
        const int row = selectedRow();
        if (row < 0)
            return;
        m_templates[row].name = m_name->text();
        refreshRow(row);
    });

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
    form->addRow(tr("Width:"), m_width);
    form->addRow(tr("Height:"), m_height);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(listButtons);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_list->setCurrentRow(m_templates.isEmpty() ? -1 : 0);
    showSelected();
}

int OVResizeTemplatesSheet::selectedRow() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_templates.size() ? row : -1;
}

void OVResizeTemplatesSheet::showSelected()
{
    const int row = selectedRow();
    m_name->setText(row >= 0 ? m_templates[row].name : QString());
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_width),
                           static_cast<QWidget *>(m_height), static_cast<QWidget *>(m_remove)})
        field->setEnabled(row >= 0);
    m_width->refresh();
    m_height->refresh();
}

void OVResizeTemplatesSheet::refreshRow(int row)
{
    if (QListWidgetItem *item = m_list->item(row))
        item->setText(m_templates[row].name);
}
