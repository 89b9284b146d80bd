#include "platform/ui/MetricsField.h"

#include "foundation/OVMetricsFormatter.h"

MetricsField::MetricsField(OVMetricsFormatter *formatter, std::function<double()> read,
                           std::function<void(double)> write, QWidget *parent)
    : QLineEdit(parent)
    , m_formatter(nullptr)
    , m_read(std::move(read))
    , m_write(std::move(write))
{
    setAlignment(Qt::AlignRight);
    setFormatter(formatter);
    connect(this, &QLineEdit::editingFinished, this, &MetricsField::commit);
}

void MetricsField::setFormatter(OVMetricsFormatter *formatter)
{
    m_formatter = formatter;
    setValidator(formatter);
    refresh();
}

void MetricsField::refresh()
{
    if (m_formatter)
        setText(m_formatter->stringForObjectValue(m_read()));
}

void MetricsField::commit()
{
    QVariant value;
    if (m_formatter && m_formatter->getObjectValueForStringErrorDescription(&value, text())
        && value.typeId() == QMetaType::Double && value.toDouble() != m_read()) {
        m_write(value.toDouble());
        emit edited();
    }
    refresh();
}
