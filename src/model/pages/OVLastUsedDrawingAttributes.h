#pragma once

#include <QColor>
#include <QFont>
#include <QList>

#include <optional>

// The drawing attributes the user last gave to any object, kept by the
// application for as long as it runs, so a new object starts looking like the
// last one touched. An empty colour or font means none was chosen yet. The
// values a launch starts from are those below (the application takes the
// line width from the user defaults).
struct OVLastUsedDrawingAttributes
{
    std::optional<QColor> lastTextColor;
    std::optional<QColor> lastFillColor;
    std::optional<QColor> lastStrokeColor;
    bool lastDrawsFillState = false;
    unsigned lastStrokeStyle = 1;
    float lastLineWidth = 0.5f;
    std::optional<QList<double>> lastDashPattern;
    float lastHorizontalCornerRadius = 0;
    float lastVerticalCornerRadius = 0;
    int lastFillBlendMode = 0;
    unsigned lastLineJoinStyle = 0;
    unsigned lastLineCapStyle = 0;
    float lastOpacity = 1.0f;
    bool lastUsesEvenOddRuleState = false;
    bool lastLinkStrokePatternToLineWidthState = false;
    float lastStrokePatternPhase = 0;
    unsigned lastNumberOfPolygonSides = 3;
    std::optional<QFont> lastFormFieldFont;
    bool lastHasCalloutState = false;
    bool lastHasCalloutKneeState = false;
};
