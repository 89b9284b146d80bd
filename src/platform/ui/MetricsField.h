#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>

class OVMetricsFormatter;

// A length field read and written through a unit formatter: it shows read()
// and hands write() what the user typed, in points, when editing ends after
// a change of its text; the rounded text it shows is never written back. A
// value read as none shows the formatter's placeholder (a value that differs
// across a selection). The placeholder, an empty field or a refused length
// leave the value alone.
class MetricsField : public QLineEdit
{
    Q_OBJECT
public:
    MetricsField(OVMetricsFormatter *formatter, std::function<std::optional<double>()> read,
                 std::function<void(double)> write, QWidget *parent = nullptr);

    // A formatter in place of the current one; the value is shown again.
    void setFormatter(OVMetricsFormatter *formatter);
    OVMetricsFormatter *formatter() const { return m_formatter; }
    void refresh();
    // Whether the field shows the placeholder: no single value.
    bool showsPlaceholder() const;

signals:
    // After write() took a new value.
    void edited();

private:
    void commit();

    OVMetricsFormatter *m_formatter;
    std::function<std::optional<double>()> m_read;
    std::function<void(double)> m_write;
};
