#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// The two-page sheet that shows how far a duplex printer prints the back of
// a sheet from its front: on each side two axes through the centre, each
// with a 200-point ruler (a tick every 2 points, a longer one every 10), the
// side's title and the axes' labels. Held against the light, the back's
// cross shows its distance from the front's. Each side is moved by its own
// print offsets, as imposition moves the sheet sides it prints: horizontal
// along x, vertical along y.
class CalibrationPage
{
public:
    struct Label {
        QString text;
        QPointF lowerLeft; // page space, y up
        double pointSize = 12;
    };
    // One side in page space (y up from the lower left): its lines, all
    // 0.1 point wide, and its labels.
    struct Side {
        QList<QLineF> lines;
        QList<Label> labels;
    };

    // The side of a page of size, page 1 being the front, moved by offset.
    static Side side(const QSizeF &size, int pageNumber, const QPointF &offset);
    // Both sides as a vector PDF of two pages of paper size at path; the
    // front moved by frontOffset, the back by backOffset. False, with why in
    // *errorMessage, when it cannot be written.
    static bool write(const QString &path, const QSizeF &paper, const QPointF &frontOffset, const QPointF &backOffset,
                      QString *errorMessage = nullptr);

private:
    static void paint(QPainter &painter, const QSizeF &size, const Side &side);
};
