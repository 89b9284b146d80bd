#pragma once

#include <QIcon>

// Small pictures of the page layouts and of what the editing view's modes
// act on, drawn in code for the toolbar's mode segments.
namespace ModeIcons {

// kPDFDisplaySinglePage .. kPDFDisplayTwoUpContinuous.
QIcon forDisplayMode(int mode);
// OVEditingView::Browse .. OVEditingView::Area.
QIcon forViewMode(int mode);

} // namespace ModeIcons
