#pragma once

#include <QColor>

// The frame stroked around each page: by the document's own switch, or by
// the imposition template that frames the pages of its sheets.
struct OVPageBorderSettings
{
    bool drawsPageBorders = false;
    QColor pageBorderColor = Qt::black;
    float pageBorderWidth = 0;
};
