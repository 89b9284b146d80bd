#pragma once

#include "automation/OVAreaTextLines.h"
#include "document/OVOutlineGenerationSpecialTerm.h"

#include <QList>
#include <QRectF>

#include <memory>

// What the user asked of one outline generation: pages (0-based,
// inclusive), areas, how lines and levels are read, and whether
// destinations point at the heading on their page.
struct OVOutlineGenerationRequest {
    int start = 0;
    int end = -1;
    QList<QRectF> areas;
    float evenPageOffset = 0;
    int indentationStyle = 0;
    int pageIndexLocation = 0;
    QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> specialTerms;
    bool guessTargetPoints = false;
    // Off (Alt held), lines whose heights overlap stay apart.
    bool mergeLines = true;

    OVAreaTextLines::Request areaRequest() const { return {start, end, areas, evenPageOffset, mergeLines}; }
};
