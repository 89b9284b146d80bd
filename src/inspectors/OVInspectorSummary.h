#pragma once

#include <QString>

struct OVInspectedObject;

// The title of the button at the top of the inspector panel, which says
// what the shown pane works on.
struct OVInspectorSummary
{
    // The pane shown (OVInspectorPanelController::Pane).
    int pane = 0;
    // The 1-based number of the page or sheet side the page panes work on;
    // 0 when there is none.
    int currentPageNumber = 0;
    // Whether the document shows its imposed sheets.
    bool imposed = false;

    QString titleFor(const OVInspectedObject &object) const;
};
