#pragma once

#include "model/pages/OVPrinterMarksSettings.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The owning document's sheet settings, as an imposition reads them each time
// it lays the sheets out.
struct OVImpositionSheetSettings
{
    QSizeF sheetSize; // empty: none chosen
    QRectF sheetMarginsOdd;  // four insets: left, bottom, right, top
    QRectF sheetMarginsEven;
    unsigned sheetsPerSignature = 0; // 0: none chosen
    int sheetOrientation = 0;        // 0 portrait, 1 landscape, 2 automatic
    float creepAmount = 0;
    // How pages sit in slots where neither the slot nor the template says:
    // the fit and alignment codes of OVSlotPlacement, the manual scale.
    int slotPageFit = 0;
    int slotPageAlignment = 0;
    QPointF manualSlotFitScale{1, 1};
    // A frame around every slot.
    bool drawsSlotBorders = false;
    float slotBorderWidth = 0;
    QColor slotBorderColor = Qt::black;
    OVPrinterMarksSettings marks;
    // How far the printer is told to move front (1st, 3rd, …) and back sides.
    QPointF frontPrintOffset;
    QPointF backPrintOffset;
};

// What the imposed sheets ask of the document that owns them.
class OVImposingDocumentDelegate
{
public:
    virtual ~OVImposingDocumentDelegate() = default;
    virtual OVImpositionSheetSettings impositionSheetSettings() const = 0;
};
