#pragma once

#include <QList>
#include <QSizeF>

#include <memory>

class QTextDocument;

// The parts of text that fill pages whose text area is room (in points),
// laid out as a text box of room's width shows them. Pages break between
// lines: every line goes wholly onto one page, and onto one page only. A line
// taller than the room gets a page of its own. Empty text gives no page.
QList<std::shared_ptr<QTextDocument>> OVTextPagesForRoom(const QTextDocument &text, const QSizeF &room);
