/*
 * Carries a length between the m_read and m_write callbacks and the text of a line edit. Each
 * commit ends in refresh(), so a refused or unchanged entry gives way to the current value.
 */
#include "platform/ui/MetricsField.h"

#include "foundation/OVMetricsFormatter.h"
#include "platform/ui/EditedTextCommit.h"

MetricsField::MetricsField(OVMetricsFormatter *formatter, std::function<std::optional<double>()> read,
                           std::function<void(double)> write, QWidget *parent)
    : QLineEdit(parent)
    , m_formatter(nullptr)
    , m_read(std::move(read))
    , m_write(std::move(write))
{
    setAlignment(Qt::AlignRight);
    // Runs after m_read is initialised, because a non-null formatter makes refresh() call it at
    // once.
    setFormatter(formatter);
    onEditedTextCommit(this, [this] { commit(); });
}

void MetricsField::setFormatter(OVMetricsFormatter *formatter)
{
    m_formatter = formatter;
    setValidator(formatter);
    refresh();
}

void MetricsField::refresh()
{
    if (!m_formatter)
        return;
    const std::optional<double> value = m_read();
    setText(value ? m_formatter->stringForObjectValue(*value) : m_formatter->placeHolder());
}

bool MetricsField::showsPlaceholder() const
{
    return m_formatter && !m_formatter->placeHolder().isEmpty() && text() == m_formatter->placeHolder();
}

void MetricsField::commit()
{
    QVariant value;
    // An empty m_read() result never equals a typed number, so a mixed selection takes whatever
    // valid length is entered.
    if (m_formatter && m_formatter->getObjectValueForStringErrorDescription(&value, text())
        && value.typeId() == QMetaType::Double && std::optional<double>(value.toDouble()) != m_read()) {
        m_write(value.toDouble());
        emit edited();
    }
    refresh();
}

#include "moc_MetricsField.cpp"
