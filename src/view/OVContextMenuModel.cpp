/*
 * Builds the menu by starting from the view's own items and inserting the page commands at fixed
 * positions. Each position counts on the insertions made before it, so the order of the calls
 * decides the order of the menu. The result depends on the state passed in and on the translations
 * installed.
 */
#include "OVContextMenuModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace OVContextMenuModel {

namespace {

using Command = OVContextMenuEntry::Command;

OVContextMenuEntry item(Command command, const char *title, bool enabled = true, bool checked = false)
{
    return {command, QCoreApplication::translate("ContextMenu", title), enabled, checked, {}};
}

OVContextMenuEntry separator()
{
    // A default entry has the command Separator and no title.
    return {};
}

// Puts entry at index, or at the end of a list shorter than that.
void insertAt(QList<OVContextMenuEntry> &entries, int index, const OVContextMenuEntry &entry)
{
    // QList takes an insertion at its size at most, hence the limit.
    entries.insert(std::min(index, int(entries.size())), entry);
}

QList<OVContextMenuEntry> viewItems(const OVContextMenuState &state)
{
    return {
        item(Command::Cut, "Cut", state.canCut),
        item(Command::Copy, "Copy", state.canCopy),
        item(Command::Duplicate, "Duplicate", state.canDuplicate),
        item(Command::Delete, "Delete", state.canDelete),
        separator(),
        item(Command::ZoomIn, "Zoom In", state.canZoomIn),
        item(Command::ZoomOut, "Zoom Out", state.canZoomOut),
        item(Command::ActualSize, "Actual Size"),
        separator(),
        item(Command::SinglePage, "Single Page", true, state.displayMode == 0),
        item(Command::SinglePageContinuous, "Single Page Continuous", true, state.displayMode == 1),
        item(Command::TwoPages, "Two Pages", true, state.displayMode == 2),
        item(Command::TwoPagesContinuous, "Two Pages Continuous", true, state.displayMode == 3),
    };
}

} // namespace

QList<OVContextMenuEntry> entries(const OVContextMenuState &state)
{
    QList<OVContextMenuEntry> menu = viewItems(state);
    // The cross goes in first and is pushed down by the check mark, which leaves the check at 0,
    // the cross at 1 and the separator at 2.
    insertAt(menu, 0, item(Command::MarkWithCross, "Mark with cross"));
    insertAt(menu, 0, item(Command::MarkWithCheck, "Mark with check mark"));
    insertAt(menu, 2, separator());
    if (state.impositionMode == 0) {
        insertAt(menu, 3, item(Command::SplitHorizontally, "Split Pages Horizontally…"));
        insertAt(menu, 4, item(Command::SplitVertically, "Split Pages Vertically…"));
    }
    // With impositionMode 0 the two commands above hold places 3 and 4, so this page and the
    // selected pages take 5 and 6, and the separator at 7 sets them off from Cut.
    if (state.viewMode == 5 && state.hasPageToSplit) {
        insertAt(menu, 5, item(Command::SplitThisPage, "Split This Page"));
        insertAt(menu, 6, item(Command::SplitSelectedPages, "Split Selected Pages"));
        insertAt(menu, 7, separator());
    } else {
        insertAt(menu, 5, separator());
    }
    // Runs after the insertions above because it puts entries at the front, which would move every
    // position they use. With selected objects the menu starts with the sequence command, the
    // frames submenu and a separator.
    if (state.viewMode == 1) {
        insertAt(menu, 0, item(Command::ReverseAnnotationSequence, "Reverse Annotation Sequence"));
        if (state.hasSelectedObjects) {
            OVContextMenuEntry frames = item(Command::FrameSelectedAnnotations, "Frame selected annotations");
            frames.submenu = {item(Command::Underline, "Underline"), item(Command::FrameBottomRight, "Bottom, Right"),
                              item(Command::FrameBox, "Box")};
            insertAt(menu, 1, frames);
            insertAt(menu, 2, separator());
        } else {
            insertAt(menu, 1, separator());
        }
    }
    menu.append(separator());
    // Always present and merely disabled when printing is not possible, unlike the split commands,
    // which are left out.
    menu.append(item(Command::PrintThisPage, "Print This Page…", state.canPrint));
    return menu;
}

} // namespace OVContextMenuModel
