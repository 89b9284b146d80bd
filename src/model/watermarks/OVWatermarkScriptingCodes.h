#pragma once

#include "OVWatermarkEnums.h"

#include <QString>

#include <optional>

// The four-character codes scripts use for a watermark's enumerations. A
// value outside a table has no code (scripts see 0); an unknown code has no
// value (the setter changes nothing).
namespace OVWatermarkScriptingCodes {

quint32 fourCharCode(const char (&code)[5]);

quint32 codeForAlignment(OVWatermarkAlignment value);
std::optional<OVWatermarkAlignment> alignmentForCode(quint32 code);
quint32 codeForPageDistribution(OVWatermarkPageDistribution value);
std::optional<OVWatermarkPageDistribution> pageDistributionForCode(quint32 code);
quint32 codeForPageExclusion(OVWatermarkPageExclusion value);
std::optional<OVWatermarkPageExclusion> pageExclusionForCode(quint32 code);
quint32 codeForSizingMode(OVWatermarkSizingMode value);
std::optional<OVWatermarkSizingMode> sizingModeForCode(quint32 code);

} // namespace OVWatermarkScriptingCodes
