#pragma once

#include "automation/OVAreaTextLines.h"
#include "document/OVOutlineGenerationSpecialTerm.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

// What the user asked of one outline generation or linking of lines:
// pages (0-based, inclusive), areas, how lines and levels are read, and
// whether destinations point at the heading on their page.
struct OVOutlineGenerationRequest {
    int start = 0;
    int end = -1;
    QList<QRectF> areas;
    float evenPageOffset = 0;
    int indentationStyle = 0;
    int pageIndexLocation = 0;
    QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> specialTerms;
    bool guessTargetPoints = false;
    // Linking lines to their pages: how far each link stays inside its
    // line at the top and at the bottom, in points.
    float linkHeightInset = 0;
    // Index linking: on, the first page number's link covers the entry's
    // words too; a pattern an entry is cut before ("see also"), or empty.
    bool linkWholeMatch = false;
    QString indexSpecialTerm;
    // Off (Alt held), lines whose heights overlap stay apart.
    bool mergeLines = true;

    OVAreaTextLines::Request areaRequest() const { return {start, end, areas, evenPageOffset, mergeLines}; }
};
