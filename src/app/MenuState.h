#pragma once

#include "app/PlatformFacility.h"

#include <QSet>
#include <QString>

#include <set>

// Everything menu validation reads, gathered by the window whose menus are
// shown: the application's panels and modes, the window's document and its
// view, and which actions the window can handle today.
struct MenuState {
    // The application.
    bool showingFullscreen = false;
    bool remoteControlListening = false;
    bool inspectorVisible = false;
    bool mediaLibraryVisible = false;
    bool colorPanelVisible = false;
    bool impositionsEditorVisible = false;
    std::set<PlatformFacility> availableFacilities;

    // The window's document.
    enum class ShownDocument { None, Master, Imposed };
    int impositionMode = 0;
    int sheetOrientation = 0;
    ShownDocument shownDocument = ShownDocument::None;
    int pageCount = 0;
    // Pages selected in the window's list of pages.
    int selectedPageCount = 0;
    // The document has unsaved changes, and a file it can be read again from.
    bool documentEdited = false;
    bool hasSavedFile = false;
    // The master's permissions: an encrypted one may forbid copying its content.
    bool masterAllowsCopying = true;
    // Edit commands act on whole pages while the pages list has focus; the
    // clipboard holds pages copied here or an image.
    bool pagesListFocused = false;
    bool pagesPasteable = false;
    // Items selected in the window's outline list, and whether it has focus:
    // Delete then removes them.
    int selectedOutlineCount = 0;
    bool outlinesListFocused = false;
    // The box the master's pages show, as the display box menu tags number it.
    int masterDisplayBox = 0;
    // Outlined page boxes: 1 crop, 2 bleed, 4 trim, 8 art.
    unsigned onScreenDisplayBoxes = 0;
    // The printer's marks and bars, and mirrored printing.
    bool drawsTrimMarks = false;
    bool drawsBleedMarks = false;
    bool drawsRegistrationMarks = false;
    bool drawsSlotBorders = false;
    bool drawsPageBorders = false;
    bool drawsColorsBar = false;
    bool drawsGraysBar = false;
    bool mirrorPrint = false;
    bool showGrid = false;
    bool snapToGrid = false;
    // The document is being read aloud or rendered to a sound file; while
    // it renders, the process's one synthesizer cannot read aloud.
    bool speaking = false;
    bool renderingSpeech = false;

    // The document's undo history; the titles name the step ("Undo Rotate
    // page left").
    bool canUndo = false;
    bool canRedo = false;
    QString undoTitle;
    QString redoTitle;

    // The window's page view.
    bool canGoToFirstPage = false;
    bool canGoToPreviousPage = false;
    bool canGoToNextPage = false;
    bool canGoToLastPage = false;
    bool canGoBack = false;
    bool canGoForward = false;
    bool canZoomIn = false;
    bool canZoomOut = false;
    bool hasTextSelection = false;
    bool autoScales = false;
    int displayMode = 0;
    bool displaysAsBook = false;
    bool displaysPageBreaks = true;
    double scaleFactor = 1.0;
    int viewMode = 0;
    // Clicks on links do not follow them.
    bool linkDeactivation = false;
    int selectedObjectCount = 0;
    // Selected objects have a font (text boxes, free text, text fields), or
    // a text colour (the two annotations of those).
    bool selectionTakesFont = false;
    bool selectionTakesTextColor = false;
    // The page view has focus, and the clipboard holds what it can paste.
    bool viewFocused = false;
    bool viewPasteable = false;

    // The window's side lists: the one shown (in the order of the window's
    // selector: pages, sheets, thumbnails, find results), the sheets
    // selected in the sheets list, and where the find results list can move.
    int selectedListTab = 0;
    int selectedSheetCount = 0;
    bool findCanSelectNext = false;
    bool findCanSelectPrevious = false;

    // The actions something in the window or the application carries out; an
    // item whose action nobody handles is disabled.
    QSet<QString> handledActions;
};
