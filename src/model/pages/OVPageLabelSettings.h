#pragma once

#include <QString>

// Where and how pages show their labels.
struct OVPageLabelSettings
{
    enum Mode : unsigned { None = 0, Top = 1, Bottom = 2 };
    enum Justification : unsigned { Left = 0, Right = 1, Centered = 2 };

    unsigned pageLabelMode = None;
    // The font's family; empty for the user font.
    QString pageLabelFontName;
    // 0 means 12 points.
    float pageLabelFontSize = 0;
    float pageLabelHorizontalMargin = 0;
    float pageLabelVerticalMargin = 0;
    // The alpha of the white box behind the label.
    float pageLabelOpacity = 1;
    // Odd pages are the 1st, 3rd, ... in the document's page list.
    unsigned pageLabelOddPagesJustification = Right;
    unsigned pageLabelEvenPagesJustification = Left;
};
