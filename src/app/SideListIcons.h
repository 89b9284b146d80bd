#pragma once

#include <QIcon>

// The pictures of the side pane's selector, one for each list: they stay
// whole however narrow the pane is, where titles would be cut.
namespace SideListIcons {

QIcon pagesList();
QIcon sheetsList();
QIcon thumbnailsList();
QIcon findResultsList();

} // namespace SideListIcons
