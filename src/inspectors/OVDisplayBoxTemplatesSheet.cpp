#include "inspectors/OVDisplayBoxTemplatesSheet.h"

#include "document/PDFOrvelDocument.h"
#include "platform/ui/MetricsField.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int firstBox = int(PDFDisplayBox::Crop);

} // namespace

OVDisplayBoxTemplatesSheet::OVDisplayBoxTemplatesSheet(const QList<OVDisplayBoxTemplate> &templates,
                                                       OVMetricsFormatter *insetFormatter, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_templates(templates)
    , m_list(new QListWidget(this))
    , m_add(new QPushButton(QStringLiteral("+"), this))
    , m_remove(new QPushButton(QStringLiteral("−"), this))
    , m_name(new QLineEdit(this))
    , m_box(new QComboBox(this))
{
    setWindowTitle(tr("Display Box Templates"));
    for (int box = firstBox; box <= int(PDFDisplayBox::Art); ++box)
        m_box->addItem(PDFOrvelDocument::nameOfDisplayBox(box));
    for (int inset = 0; inset < InsetCount; ++inset) {
        const Inset which = Inset(inset);
        m_insets[inset] = new MetricsField(
            insetFormatter,
            [this, which]() -> std::optional<double> {
                const int row = selectedRow();
                return row < 0 ? std::nullopt : std::optional<double>(insetOf(m_templates[row], which));
            },
            [this, which](double value) {
                if (const int row = selectedRow(); row >= 0)
                    insetOf(m_templates[row], which) = value;
            },
            this);
    }
    for (const OVDisplayBoxTemplate &boxTemplate : m_templates)
        m_list->addItem(boxTemplate.name);

    connect(m_list, &QListWidget::currentRowChanged, this, &OVDisplayBoxTemplatesSheet::showSelected);
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_templates.append(OVDisplayBoxTemplate());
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
        if (const int row = selectedRow(); row >= 0) {
            m_templates[row].name = m_name->text();
            m_list->item(row)->setText(m_templates[row].name);
        }
    });
    connect(m_box, &QComboBox::activated, this, [this](int item) {
        if (const int row = selectedRow(); row >= 0)
            m_templates[row].displayBox = PDFDisplayBox(firstBox + item);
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
    form->addRow(tr("Box:"), m_box);
    const char *const titles[InsetCount] = {QT_TR_NOOP("Left:"), QT_TR_NOOP("Bottom:"), QT_TR_NOOP("Right:"),
                                            QT_TR_NOOP("Top:")};
    for (int inset = 0; inset < InsetCount; ++inset)
        form->addRow(tr(titles[inset]), m_insets[inset]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(listButtons);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_list->setCurrentRow(m_templates.isEmpty() ? -1 : 0);
    showSelected();
}

double &OVDisplayBoxTemplatesSheet::insetOf(OVDisplayBoxTemplate &boxTemplate, Inset inset)
{
    switch (inset) {
    case Left: return boxTemplate.left;
    case Bottom: return boxTemplate.bottom;
    case Right: return boxTemplate.right;
    default: return boxTemplate.top;
    }
}

int OVDisplayBoxTemplatesSheet::selectedRow() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_templates.size() ? row : -1;
}

void OVDisplayBoxTemplatesSheet::showSelected()
{
    const int row = selectedRow();
    m_name->setText(row >= 0 ? m_templates[row].name : QString());
    m_box->setCurrentIndex(row >= 0 ? int(m_templates[row].displayBox) - firstBox : -1);
    for (QWidget *control : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_box),
                             static_cast<QWidget *>(m_remove)})
        control->setEnabled(row >= 0);
    for (MetricsField *field : m_insets) {
        field->setEnabled(row >= 0);
        field->refresh();
    }
}
