/*
 * Builds a pair of length formatters that differ in their lower bound alone, and switches both to
 * another unit together.
 */
#include "inspectors/InspectorLengthFormatters.h"

#include "foundation/OVMetricsFormatter.h"

InspectorLengthFormatters::InspectorLengthFormatters(QObject *owner)
    : m_metricsFormatter(new OVMetricsFormatter(OVMetricsFormatter::sharedUnitType(), 3, QStringLiteral("--"),
                                                -OVMetricsFormatter::largestValue, OVMetricsFormatter::largestValue,
                                                owner)),
      m_positiveOnlyMetricsFormatter(new OVMetricsFormatter(
          OVMetricsFormatter::sharedUnitType(), 3, QStringLiteral("--"), 1.0f, OVMetricsFormatter::largestValue, owner))
{
}

// The unit is read once and handed to both, so the two cannot be given different units.
void InspectorLengthFormatters::followSharedUnitType()
{
    const OVUnitType unit = OVMetricsFormatter::sharedUnitType();
    m_metricsFormatter->setDefaultUnitType(unit);
    m_positiveOnlyMetricsFormatter->setDefaultUnitType(unit);
}
