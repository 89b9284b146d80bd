#include "PDFFixtures.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace PDFFixtures {

namespace {

QPdfWriter *newWriter(QBuffer &buffer, const QSizeF &pageSize)
{
    auto *writer = new QPdfWriter(&buffer);
    writer->setPageSize(QPageSize(pageSize, QPageSize::Point));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setResolution(72);
    writer->setCreator(QStringLiteral("PDFOrvel tests"));
    return writer;
}

} // namespace

QByteArray textPDF(int pageCount, const QSizeF &pageSize)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<QPdfWriter> writer(newWriter(buffer, pageSize));
    QPainter painter(writer.get());
    QFont font = painter.font();
    font.setPixelSize(24);
    painter.setFont(font);
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1)
            writer->newPage();
        painter.drawText(QPointF(20, 40), QStringLiteral("Page %1").arg(page));
        painter.fillRect(QRectF(0, pageSize.height() - 20, 20, 20), Qt::black);
    }
    painter.end();
    return buffer.data();
}

QByteArray densePDF(int pageCount)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<QPdfWriter> writer(newWriter(buffer, QSizeF(595, 842)));
    QPainter painter(writer.get());
    QFont font = painter.font();
    font.setPixelSize(6);
    painter.setFont(font);
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer->newPage();
        for (int y = 0; y < 842; y += 12) {
            for (int x = 0; x < 595; x += 12) {
                painter.setBrush(QColor::fromHsv((x + y) % 360, 120, 230));
                painter.drawEllipse(QRectF(x, y, 11, 11));
            }
        }
        for (int line = 0; line < 120; ++line)
            painter.drawText(QPointF(10, 8 + line * 7),
                             QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog, 0123456789 "
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz")
                                 .arg(line));
    }
    painter.end();
    return buffer.data();
}

QByteArray rawPDF(const QList<QByteArray> &objects, const QByteArray &trailerExtra)
{
    QByteArray pdf("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n");
    QList<qsizetype> offsets;
    for (int index = 0; index < objects.size(); ++index) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailerExtra
           + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray stream(const QByteArray &content)
{
    return "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

} // namespace PDFFixtures
