#pragma once

#include <QPainter>

#include <optional>

// Fill blend modes are stored as the platform's graphics blend-mode numbers
// (0 normal, 1 multiply, … 14 color, 16 clear, … 27 plus-lighter). The
// QPainter mode that draws one, or none for the modes QPainter lacks (hue,
// saturation, color, luminosity, plus-darker), which then draw as normal.
std::optional<QPainter::CompositionMode> OVCompositionModeForBlendMode(int blendMode);
// The PDF name (without its slash) of a separable or non-separable blend
// mode, Multiply to Luminosity; empty for normal and for the compositing
// modes PDF has no blend mode for.
QByteArray OVPDFBlendModeName(int blendMode);
