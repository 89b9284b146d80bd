#pragma once

// Which pages a watermark lies on.
enum class OVWatermarkPageDistribution { AllPages = 0, EvenPages = 1, OddPages = 2, FirstPage = 3, LastPage = 4,
                                         FromList = 5 };

// Pages left out of the distribution (never of a page list).
enum class OVWatermarkPageExclusion { None = 0, First = 1, Last = 2, FirstAndLast = 3 };

// Where the watermark sits in its area; None places it at the area's corner.
enum class OVWatermarkAlignment { None = 0, TopLeft = 1, CenterLeft = 2, BottomLeft = 3, TopCenter = 4, Center = 5,
                                  BottomCenter = 6, TopRight = 7, CenterRight = 8, BottomRight = 9 };

enum class OVWatermarkSizingMode { Original = 0, Fit = 1, FitProportionally = 2, FitWidth = 3, FitHeight = 4,
                                   ManualTiled = 5, Manual = 6 };

// Insets of the watermark's area from the page's edges, in points.
struct OVWatermarkGutters
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const OVWatermarkGutters &) const = default;
};
