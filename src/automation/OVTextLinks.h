#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DocumentPagesContext;
class DocumentViewLink;
class ObjectCommands;
class OVPDFPage;
class OVPermissiveTextSearch;
class PDFPage;
class PDFPageText;

// A link to make over printed text: the rectangles of its lines on the page
// the text stands on (one link each), the page it leads to and the text the
// destination may point at there.
struct OVTextLink {
    std::shared_ptr<OVPDFPage> page;
    QList<QRectF> lines;
    int targetPageIndex = -1;
    // Looked for on the target page when guessing; empty for none.
    QString sought;
    // Where the link leads on its target page, when known beforehand.
    std::optional<QPointF> point;
    // The line or entry of the run the link belongs to.
    int source = 0;
};

// Making the links of one run: turning text into link rectangles, and
// adding them to their pages undoably.
namespace OVTextLinks {

// Where sought text stands on a page, as a destination point; nothing when
// it does not stand there. search is over the text's string, and serves
// every text sought on the page.
using Locate = std::function<std::optional<QPointF>(const PDFPageText &text, const OVPermissiveTextSearch &search,
                                                    const QString &sought)>;
// The same asked by page index, with the text read as the caller chooses.
using PointGuess = std::function<std::optional<QPointF>(int pageIndex, const QString &sought)>;

// Reads each asked page's text of document here, through locate.
PointGuess pointsOnPages(const DocumentPagesContext &document, Locate locate);

// The rectangle of each line the characters of range cover on page.
QList<QRectF> lineBoundsOfRange(const PDFPage &page, int location, int length);

// bounds less inset at the top and at the bottom; left and right stay.
QRectF insetVertically(const QRectF &bounds, float inset);

// Adds one link annotation per line of each link, lines inset by inset,
// leading to its target page: to its own point when it has one, else to the
// point guess finds for its sought text when guess is set, else to the top
// of the page. Links without a target
// page are left out. progress is told each link's source before its links
// are made. Names no step; the number of annotations added.
int add(const DocumentPagesContext &document, ObjectCommands &objects, DocumentViewLink &view,
        const QList<OVTextLink> &links, float inset, const PointGuess &guess,
        const std::function<void(int source)> &progress = {});

} // namespace OVTextLinks
