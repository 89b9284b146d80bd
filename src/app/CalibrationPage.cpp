/*
 * Draws a calibration sheet for duplex printing and writes it as a PDF. side() works out lines and
 * labels as plain geometry in page space, paint() turns them over into the painter's space, and
 * write() does both for the front and the back on two pages of one file. Since the geometry is
 * separate from the drawing, it can be examined without a painter.
 */
#include "CalibrationPage.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainterPath>
#include <QPainter>
#include <QPdfWriter>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("OVCalibrationView", text);
}

QFont sansFont(double pointSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

CalibrationPage::Side CalibrationPage::side(const QSizeF &size, int pageNumber, const QPointF &offset)
{
    const double w = size.width(), h = size.height();
    const double cx = w / 2, cy = h / 2;
    const double dx = offset.x(), dy = offset.y();
    Side side;
    const QString horizontal = tr("Horizontal"), vertical = tr("Vertical");
    // The offset moves a label only across its axis, so its distance from the paper's edge along
    // the axis stays fixed. On a 612 by 792 page with offset (3, 0), the side's title sits at x =
    // 306 + 3 + 5 = 314 and y = 692.
    side.labels = {
        {QStringLiteral("-") + horizontal, {40, cy + dy + 5}},
        {QStringLiteral("+") + horizontal, {w - 96, cy + dy + 5}},
        {QStringLiteral("-") + vertical, {cx + dx + 5, 40}},
        {QStringLiteral("+") + vertical, {cx + dx + 5, h - 164}},
        {pageNumber == 1 ? tr("Front Side") : tr("Back Side"), {cx + dx + 5, h - 100}, 18},
    };
    side.lines = {QLineF(dx, cy + dy, w + dx, cy + dy), QLineF(cx + dx, dy, cx + dx, h + dy)};
    // 101 ticks, 2 points apart, run from 100 before the moved centre (i = 0) through it (i = 50)
    // to 100 beyond (i = 100). Each fifth tick, thus one every 10 points, is 8 points long, the
    // others 4.
    for (int i = 0; i <= 100; ++i) {
        const double half = i % 5 == 0 ? 4 : 2;
        const double x = cx + dx - 100 + 2 * i, y = cy + dy - 100 + 2 * i;
        side.lines.append(QLineF(x, cy + dy - half, x, cy + dy + half));
        side.lines.append(QLineF(cx + dx - half, y, cx + dx + half, y));
    }
    return side;
}

void CalibrationPage::paint(QPainter &painter, const QSizeF &size, const Side &side)
{
    // Page space has y up; the painter's runs down.
    const auto onPage = [&](const QPointF &point) { return QPointF(point.x(), size.height() - point.y()); };
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0.1));
    QPainterPath path;
    for (const QLineF &line : side.lines) {
        path.moveTo(onPage(line.p1()));
        path.lineTo(onPage(line.p2()));
    }
    painter.drawPath(path);
    for (const Label &label : side.labels) {
        const QFont font = sansFont(label.pointSize);
        painter.setFont(font);
        // The text's box sits on the point: its baseline is the descent above.
        painter.drawText(onPage(label.lowerLeft) - QPointF(0, QFontMetricsF(font).descent()), label.text);
    }
}

bool CalibrationPage::write(const QString &path, const QSizeF &paper, const QPointF &frontOffset,
                            const QPointF &backOffset, QString *errorMessage)
{
    // The data goes to a temporary file, and path is replaced only by commit(); an early return
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    {
        // The inner block ends the painter and then the writer, which completes the PDF, before
        // commit() below puts the file in place.
        QPdfWriter writer(&file);
        // At 72 dots per inch one painter unit is one point, so the coordinates from side() need
        // no scaling. The zero margins below put the origin at the paper's corner.
        writer.setResolution(72);
        // ExactMatch keeps the given size instead of snapping to a standard size close to it.
        writer.setPageSize(QPageSize(paper, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QCoreApplication::applicationName());
        QPainter painter(&writer);
        paint(painter, paper, side(paper, 1, frontOffset));
        writer.newPage();
        paint(painter, paper, side(paper, 2, backOffset));
    }
    if (!file.commit()) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    return true;
}
