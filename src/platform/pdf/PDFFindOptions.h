#pragma once

#include <QFlags>

// How a string is searched for in a document's text.
enum PDFFindOption {
    PDFFindCaseInsensitive = 1,
    PDFFindLiteral = 2,
    PDFFindBackwards = 4,
    PDFFindAnchored = 8,
    PDFFindDiacriticInsensitive = 128
};
Q_DECLARE_FLAGS(PDFFindOptions, PDFFindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(PDFFindOptions)
