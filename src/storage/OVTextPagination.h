#pragma once

#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>

class QFont;
class QString;
class QTextDocument;

// Text as pages: the parts of text that fill pages whose text area is room
// (in points), laid out as a text box of room's width shows them. Pages break
// between lines: every line goes wholly onto one page, and onto one page
// only. A line taller than the room gets a page of its own. Empty text gives
// no page.
//
// The time taken grows with the amount of text placed, and no more pages are
// made than maxPages: the text beyond them is left out, and the result says
// so.
struct OVTextPages
{
    QList<std::shared_ptr<QTextDocument>> parts;
    // Text was left out after the last page.
    bool cut = false;
    bool cancelled = false;
};

// The most pages one text makes unless told otherwise.
inline constexpr int OVMaxTextPages = 1000;

// Told after each page the share of the text placed so far, from 0 to 1;
// answers false to stop, which leaves no pages.
using OVTextPaginationProgress = std::function<bool(double done)>;

OVTextPages OVTextPagesForRoom(const QTextDocument &text, const QSizeF &room,
                               const OVTextPaginationProgress &progress = {}, int maxPages = OVMaxTextPages);
// The same for plain text in font; line ends of every platform end lines.
OVTextPages OVPlainTextPagesForRoom(const QString &text, const QFont &font, const QSizeF &room,
                                    const OVTextPaginationProgress &progress = {}, int maxPages = OVMaxTextPages);
