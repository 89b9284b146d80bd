#pragma once

#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>

class OVPDFPage;
class QPainter;
class QPdfWriter;

// Pages drawn with QPainter, written to a source of their own and belonging
// to no document yet.
class OVPaintedPages
{
public:
    using Paint = std::function<void(QPainter &, QPdfWriter &)>;

    // count pages with the media box (0, 0, size), each drawn by paint, or
    // blank without it; none for no count or an empty size.
    static QList<std::shared_ptr<OVPDFPage>> pages(int count, const QSizeF &size, const Paint &paint = {});
};
