#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

// The fragments printer's marks are made of, in the coordinates of the boxes
// they were computed from (y up). Painting and PDF output draw the same list.

// A straight stroke with butt ends.
struct OVPrinterMarkLine
{
    QLineF line;
    QColor color;
    double width = 1;
    // Off where a hairline cross must stay sharp on screen.
    bool antialiased = true;
    bool operator==(const OVPrinterMarkLine &) const = default;
};

// A circle inscribed in bounds, filled or stroked.
struct OVPrinterMarkCircle
{
    QRectF bounds;
    QColor color;
    bool filled = false;
    double width = 1; // of the stroke when not filled
    bool operator==(const OVPrinterMarkCircle &) const = default;
};

// A filled cell of a colour or gray bar.
struct OVPrinterMarkSquare
{
    QRectF rect;
    QColor color;
    bool operator==(const OVPrinterMarkSquare &) const = default;
};

// A line of text in Helvetica from its baseline's start, upright.
struct OVPrinterMarkText
{
    QPointF origin;
    QString text;
    QColor color;
    double size = 12;
    bool operator==(const OVPrinterMarkText &) const = default;
};

using OVPrinterMarkElement =
    std::variant<OVPrinterMarkLine, OVPrinterMarkCircle, OVPrinterMarkSquare, OVPrinterMarkText>;
// Painted in order, the first at the bottom.
using OVPrinterMarkElements = std::vector<OVPrinterMarkElement>;
