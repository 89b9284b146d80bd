#pragma once

#include <QStringList>

// The orientations of imposed sheets for the pop-ups that offer them, each
// at the index of its value: 0 portrait, 1 landscape, 2 automatic.
QStringList sheetOrientationTitles();
