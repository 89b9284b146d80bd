#pragma once

#include "imposition/OVImpositionTemplate.h"

namespace {

// Two pages a side folded into a booklet: the last and the first page on
// the front, the second and the one before last on the back.
inline OVImpositionTemplate booklet()
{
    OVImpositionTemplate imposition(QStringLiteral("B"), QStringLiteral("Booklet"));
    imposition.setColumns(2);
    imposition.setPageSequenceFrontSide({4, 1});
    imposition.setPageSequenceBackSide({2, 3});
    return imposition;
}

} // namespace
