#pragma once

#include <functional>

class QPainter;

// The layers of a page's drawing, bottom first.
enum class OVPageLayerKind {
    Paper,
    WatermarksUnderContent,
    Content,
    WatermarksOverContent,
    GridUnderObjects,
    Objects, // the drawing objects, page frame and page label
    GridOverObjects,
    PrintersMarks,
};

// What a page's drawing is drawn on. The grid shows on the screen only.
enum class OVPageDrawingTarget { Screen, Output };

// One layer of a page's drawing. paint draws it with the painter in the
// space the page's drawing sets up (see OVPDFPage::drawingLayers); the
// content layer has no paint of its own, as every target draws the content
// its own way.
struct OVPageLayer
{
    OVPageLayerKind kind;
    std::function<void(QPainter *)> paint;
};
