#pragma once

#include <QList>
#include <QString>

// The editing view's context menu as a list of entries, made from the
// view's state alone, so that what it offers in each mode can be read
// without showing a menu.
struct OVContextMenuEntry {
    enum class Command {
        Separator,
        MarkWithCheck,
        MarkWithCross,
        SplitHorizontally,
        SplitVertically,
        SplitThisPage,
        SplitSelectedPages,
        ReverseAnnotationSequence,
        // The submenu of the three below.
        FrameSelectedAnnotations,
        Underline,
        FrameBottomRight,
        FrameBox,
        PrintThisPage,
        Cut,
        Copy,
        Duplicate,
        Delete,
        ZoomIn,
        ZoomOut,
        ActualSize,
        SinglePage,
        SinglePageContinuous,
        TwoPages,
        TwoPagesContinuous,
    };
    Command command = Command::Separator;
    QString title;
    bool enabled = true;
    bool checked = false;
    QList<OVContextMenuEntry> submenu;
};

struct OVContextMenuState {
    int viewMode = 0;
    int impositionMode = 0;
    bool hasPageToSplit = false;
    bool hasSelectedObjects = false;
    // What the Edit menu's commands of the same names could do now.
    bool canCut = false;
    bool canCopy = false;
    bool canDuplicate = false;
    bool canDelete = false;
    bool canZoomIn = true;
    bool canZoomOut = true;
    // The display mode the view shows, as PDFDisplayMode numbers it.
    int displayMode = 0;
    // Printing a page is there to be asked for.
    bool canPrint = false;
};

namespace OVContextMenuModel {

// The view's own items (the edit commands, zoom, display mode) with the page commands of
// the state put in: form marks first, page splitting unless an imposition
// shows, the split commands in split mode, the annotation order and frames
// in annotation editing, and printing the page last.
QList<OVContextMenuEntry> entries(const OVContextMenuState &state);

} // namespace OVContextMenuModel
