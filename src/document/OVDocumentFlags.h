#pragma once

#include "document/OVDocumentFlagWord.h"

// The layout settings a document archives with itself, from bit 0 upward.
enum class OVPersistentFlag {
    DrawsPageBorders,
    DrawsSlotBorders,
    DrawsBleedMarks,
    DrawsTrimMarks,
    DrawsCenterTrimMarks,
    DrawsCenterBleedMarks,
    BleedMarksManual,
    TrimMarksManual,
    ForcesInnerBleedMarks,
    ForcesInnerTrimMarks,
    DrawsRegistrationMarks,
    FillsRegistrationMarksInnerCircle,
    SheetOrientation, // 0 portrait, 1 landscape, 2 automatic
    SheetDisplayMode, // 0 one page, 1 two pages side by side
    DisplaysContinuous,
    MirrorPrint,
    SheetSizeFixed,
    LinkMode,
    ShowDisplayBoxes, // mask: 1 crop, 2 bleed, 4 trim, 8 art
    DrawsColorsBar,
    DrawsGraysBar,
    PageLabelMode, // 0 none, 1 at the top, 2 at the bottom
    BasesMarksOnSlotBounds,
    Count
};

inline constexpr std::array<unsigned, std::size_t(OVPersistentFlag::Count)> OVPersistentFlagWidths = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 4, 1, 1, 2, 1};

using OVPersistentDocumentFlags =
    OVDocumentFlagWord<OVPersistentFlag, std::size_t(OVPersistentFlag::Count), OVPersistentFlagWidths>;

// The state of a document's session, never archived.
enum class OVRuntimeFlag {
    IsPrinting,
    RenderTargetIsExternal, // pages draw for printing or export
    IsClosing,
    ExportOption,
    OpenedFromPDFOrvelFile, // the document lives in its own package
    ReadingFromURL,         // a read is in progress: setters keep what it read
    OpenedFromNonPDFFile,   // made from an input that is neither PDF nor package
    Count
};

inline constexpr std::array<unsigned, std::size_t(OVRuntimeFlag::Count)> OVRuntimeFlagWidths = {1, 1, 1, 2, 1, 1, 1};

using OVRuntimeDocumentFlags =
    OVDocumentFlagWord<OVRuntimeFlag, std::size_t(OVRuntimeFlag::Count), OVRuntimeFlagWidths>;
