#pragma once

// Any number of degrees, as a file may hold one, as the nearest quarter turn
// in [0, 360); 0 for a value that is not a number or is infinite.
int PDFQuarterTurnDegrees(double degrees);
