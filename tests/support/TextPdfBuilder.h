#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Builds PDFs of known text for the text layer's tests: each line drawn at a
// given baseline start, in PDF user space (y up), in a real font so that the
// text engine reads it back.
namespace TextPdfBuilder {

struct Line {
    QString text;
    QPointF baselineStart;
    double fontSize = 12;
    QString family = QStringLiteral("DejaVu Sans");
};

struct Page {
    QSizeF size{612, 792};
    QList<Line> lines;
};

QByteArray build(const QList<Page> &pages);

// Lines of the given texts, 20 points apart, the first 72 points below the
// top of a letter page, all starting 72 points from the left.
Page pageOfLines(const QStringList &texts);

} // namespace TextPdfBuilder
