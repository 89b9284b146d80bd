#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>

#include <limits>
#include <optional>

class QTextDocument;

// The size text takes when laid out in a box of the given width and height:
// the extent of the lines that fit, with no padding around them. Lines beyond
// the height are not counted. Empty text takes the zero size.

// The width or height that stands for "no limit"; any width above
// OVLargestTextLayoutWidth counts as no limit too, since the layout engine
// cannot wrap lines at such widths.
inline constexpr float OVUnboundedTextExtent = std::numeric_limits<float>::max();
inline constexpr float OVLargestTextLayoutWidth = 1.0e6f;

QSizeF OV_sizeForWidthHeight(const QTextDocument &text, float width, float height);
float OV_heightForWidth(const QTextDocument &text, float width);
float OV_widthForHeight(const QTextDocument &text, float height);

QSizeF OV_sizeForWidthHeightAttributes(const QString &text, float width, float height,
                                       const QTextCharFormat &attributes);
float OV_heightForWidthAttributes(const QString &text, float width, const QTextCharFormat &attributes);
float OV_widthForHeightAttributes(const QString &text, float height, const QTextCharFormat &attributes);

// Without a font the size cannot be known: a warning is logged and the answer
// is the zero size.
QSizeF OV_sizeForWidthHeightFont(const QString &text, float width, float height, const std::optional<QFont> &font);
float OV_heightForWidthFont(const QString &text, float width, const std::optional<QFont> &font);
float OV_widthForHeightFont(const QString &text, float height, const std::optional<QFont> &font);
