/*
 * Rounds degrees to whole quarters, then wraps them: -90 gives -1, then 3, so 270.
 */
#include "PDFQuarterTurn.h"

#include <cmath>

int PDFQuarterTurnDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const int quarters = int(std::lround(std::fmod(degrees, 360.0) / 90.0));
    return ((quarters % 4) + 4) % 4 * 90;
}
