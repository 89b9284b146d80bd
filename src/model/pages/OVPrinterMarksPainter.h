#pragma once

#include "OVPrinterMarkElements.h"

class QPainter;

// Paints printer's marks with QPainter in the space their geometry was
// computed in; the painter's state is as it was afterwards.
namespace OVPrinterMarksPainter {

void paint(QPainter *painter, const OVPrinterMarkElements &elements);

} // namespace OVPrinterMarksPainter
