#pragma once

#include "document/OVOutlineGenerationSpecialTerm.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// What a document remembers of its window and its work in progress: state
// the window, outline generation and export read and write, kept with the
// document but not among its settings.
struct PDFOrvelDocumentSession
{
    static constexpr unsigned NoPageChosen = 0x7FFFFFFF;

    // Splitters and the outlines pane.
    float mainSplitterPosition = 186;
    float outlineSplitterPosition = 0;
    float outlineListReferenceWidth = 0;
    float savedScaleFactor = 1;

    // Outline generation and links.
    unsigned outlineGenerationStartIndex = NoPageChosen;
    unsigned outlineGenerationEndIndex = NoPageChosen;
    int outlineGenerationIndentationStyle = 0;
    int outlineGenerationPageIndexLocation = 0;
    bool guessOutlineTargetPoints = true;
    float outlineGenerationLinkHeightInset = 0;
    float evenPagesOffset = 0;
    bool linkWholeMatch = true;
    QString autoLinkFormulationPageRanges;
    QString autoLinkFormula;
    QString indexPageLinkingSpecialTerm;
    int autoLinkCaptureOrder = 0;
    // The areas of the pages outline generation reads.
    QList<QRectF> outlineGenerationInterestingRects;
    // The terms of the last run; none until a run, when the defaults serve.
    QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> outlineGenerationSpecialTerms;

    // Editing.
    bool trackAnnotationChanges = true;
    int currentActionType = 0x7FFFFFFF; // no creation tool
    unsigned onScreenDisplayBoxes = 0;

    // Export, save and printing.
    unsigned exportValue = 0;
    unsigned exportFirstPageNumberValue = 1;
    unsigned exportBitmapDPIValue = 0;
    bool exportBitmapTransparentBackground = false;
    bool exportingBitmaps = false;
    bool autoRotatePrintOut = false;
    unsigned printedPageScaling = 0;
    // How often the document has been saved as a package, as read from the
    // package it was opened from; 0 for one never saved as one.
    unsigned saveCount = 0;

    // The view state a package restores when its window opens.
    float restoredScaleFactor = 0;
    QPointF restoredScrollPosition;
    unsigned restoredDisplayMode = 0;
    bool restoredDisplaysPageBreaks = false;
    bool restoredDisplaysAsBook = false;
    QRectF restoredWindowFrame;
    // Which list the sidebar shows.
    int listViewIndex = 0;
};
