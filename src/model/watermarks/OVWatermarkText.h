#pragma once

#include <QSizeF>
#include <QTextDocumentFragment>

#include <memory>

class QPainter;
class QTextDocument;

// Watermark text laid out in points, whatever device it is drawn on.
namespace OVWatermarkText {

// text in a document laid out one unit a point, with no margin, at width
// (no limit when width is negative).
std::unique_ptr<QTextDocument> layoutInPoints(const QTextDocumentFragment &text, double width);

// The extent of text's lines without wrapping.
QSizeF extent(const QTextDocumentFragment &text);

// text with every foreground colour's alpha multiplied by opacity; runs
// without a colour become black at opacity.
QTextDocumentFragment withOpacity(const QTextDocumentFragment &text, double opacity);

// Draws text laid out in box (y up), from its top edge down, flush left;
// nothing when not one line fits.
void drawInBox(QPainter *painter, const QTextDocumentFragment &text, const QRectF &box);

} // namespace OVWatermarkText
