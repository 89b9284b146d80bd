#pragma once

#include <QString>

// Which captures of an auto-link formula name pages and which name the
// text a link points at on its page.
enum class OVAutoLinkCaptureOrder {
    AllLabels = 0,
    // With two captures: the first is sought on the page the second names.
    SoughtThenLabel = 1,
    // With two captures: the last is sought on the page the first names.
    LabelThenSought = 2,
};

// What the user asked of one auto-link run.
struct OVAutoLinkRequest {
    // A regular expression whose captures are page labels.
    QString formula;
    int captureOrder = 0;
    // Page numbers and ranges ("1-3, 7"), from 1.
    QString pageRanges;
    // On, a link runs from the start of the match through its first label.
    bool linkWholeMatch = false;
};
