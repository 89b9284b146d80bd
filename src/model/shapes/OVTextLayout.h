#pragma once

#include <QSizeF>

#include <memory>

class QPainter;
class QTextDocument;

// Text boxes lay their text out in points (72 per inch, no margin), whatever
// device shows it, so that what is measured on screen is what prints.

// An independent copy of text, with no undo history of its own.
std::shared_ptr<QTextDocument> OVCopyOfText(const QTextDocument &text);
// Lays text out at width points, as a text box of that width shows it.
void OVLayOutTextInPoints(QTextDocument &text, double width);
// The size of the lines of text laid out in room: the widest line and the
// height of the lines, neither beyond room.
QSizeF OVTextUsedSize(const QTextDocument &text, const QSizeF &room);
// Draws text laid out in room, its first line at the painter's origin (y
// growing downwards), leaving out what falls beyond room's height.
void OVDrawText(QTextDocument &text, QPainter *painter, const QSizeF &room);
