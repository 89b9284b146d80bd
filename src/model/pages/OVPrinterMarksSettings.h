#pragma once

#include <QColor>
#include <QList>

// The document settings that decide a page's printer's marks: which marks and
// bars are drawn, their lengths and gaps in points, and their colours. The
// document fills it from its own settings; imposition fills it from a sheet's.
struct OVPrinterMarksSettings
{
    bool drawsBleedMarks = false;
    bool drawsTrimMarks = false;
    bool drawsRegistrationMarks = false;
    bool drawsColorsBar = false;
    bool drawsGraysBar = false;

    bool drawsAny() const
    {
        return drawsBleedMarks || drawsTrimMarks || drawsRegistrationMarks || drawsColorsBar || drawsGraysBar;
    }

    // The line width of every mark (corner, centre and registration marks).
    float finishingMarksLineWidth = 1;

    float bleedMarkHorizontalGap = 0;
    float bleedMarkHorizontalLength = 0;
    float bleedMarkVerticalLength = 0;
    float bleedMarkVerticalGap = 0;
    float bleedMarkHorizontalInset = 0;
    float bleedMarkVerticalInset = 0;
    QColor bleedMarkColor = Qt::black;
    bool drawsCenterBleedMarks = false;

    float trimMarkHorizontalGap = 0;
    float trimMarkHorizontalLength = 0;
    float trimMarkVerticalLength = 0;
    float trimMarkVerticalGap = 0;
    QColor trimMarkColor = Qt::black;
    bool drawsCenterTrimMarks = false;
    // How far registration marks and bars keep clear of the trim marks.
    float trimMarkHorizontalInset = 0;
    float trimMarkVerticalInset = 0;

    float registrationMarkCrosshairLength = 0;
    float registrationMarkInnerCircleDiameter = 0;
    float registrationMarkOuterCircleDiameter = 0;
    float registrationMarkPageGap = 0;
    float registrationMarkTrimMarkGap = 0;
    bool fillsRegistrationMarksInnerCircle = false;
    QColor registrationMarkColor = Qt::black;
    // One bit per position, clockwise from the top left (OVRegistrationMarkPosition).
    unsigned drawnRegistrationMarks = 0;

    // Imposed sheets: marks placed by hand rather than from the sheet's boxes,
    // corner marks between slot groups whatever the gutter, and marks around
    // the slots rather than the pages in them.
    bool bleedMarksManual = false;
    bool trimMarksManual = false;
    bool forcesInnerBleedMarks = false;
    bool forcesInnerTrimMarks = false;
    bool basesMarksOnSlotBounds = false;

    float tintBarSquareSize = 0;
    float tintBarMarkGap = 0;
    float tintBarPageGap = 0;
    QList<QColor> colorBarColors;
    QList<QColor> grayBarColors;
};

// The bits of OVPrinterMarksSettings::drawnRegistrationMarks.
enum OVRegistrationMarkPosition : unsigned {
    OVTopLeftRegistrationMark = 1u << 0,
    OVTopCenterRegistrationMark = 1u << 1,
    OVTopRightRegistrationMark = 1u << 2,
    OVRightTopRegistrationMark = 1u << 3,
    OVRightCenterRegistrationMark = 1u << 4,
    OVRightBottomRegistrationMark = 1u << 5,
    OVBottomRightRegistrationMark = 1u << 6,
    OVBottomCenterRegistrationMark = 1u << 7,
    OVBottomLeftRegistrationMark = 1u << 8,
    OVLeftBottomRegistrationMark = 1u << 9,
    OVLeftCenterRegistrationMark = 1u << 10,
    OVLeftTopRegistrationMark = 1u << 11,
};
