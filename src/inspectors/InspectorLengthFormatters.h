#pragma once

class OVMetricsFormatter;
class QObject;

// The two formatters of a pane's length fields, in the user's unit, with "--"
// for no value or mixed values: positions take any length, sizes one point
// or more.
class InspectorLengthFormatters
{
public:
    // The formatters are children of owner.
    explicit InspectorLengthFormatters(QObject *owner);

    OVMetricsFormatter *metricsFormatter() const { return m_metricsFormatter; }
    OVMetricsFormatter *positiveOnlyMetricsFormatter() const { return m_positiveOnlyMetricsFormatter; }
    // Both take the unit the user chose last.
    void followSharedUnitType();

private:
    OVMetricsFormatter *m_metricsFormatter;
    OVMetricsFormatter *m_positiveOnlyMetricsFormatter;
};
