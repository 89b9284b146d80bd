/*
 * Makes PDFs in memory in two ways. QPdfWriter draws the text and dense pages, while the other
 * fixtures join object bodies by hand and compute the byte offsets that a reader needs to find
 * them. The hand-written files mostly go through rawPDF, with stream wrapping page contents;
 * withObjectStream lays out its own file because its cross-reference data is a stream. The damaged
 * files start as sound output of rawPDF or as a tree with a loop.
 */
#include "PDFFixtures.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace PDFFixtures {

namespace {

// The caller owns the writer and must keep buffer alive for as long as the writer, which writes
// into it.
QPdfWriter *newWriter(QBuffer &buffer, const QSizeF &pageSize)
{
    auto *writer = new QPdfWriter(&buffer);
    writer->setPageSize(QPageSize(pageSize, QPageSize::Point));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch one painter unit is one point, so the drawing code can use page sizes
    // directly as coordinates.
    writer->setResolution(72);
    writer->setCreator(QStringLiteral("PDFOrvel tests"));
    return writer;
}

} // namespace

QByteArray textPDF(int pageCount, const QSizeF &pageSize)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Declared before the painter, the writer is destroyed after it, as a paint device must
    // outlive its painter.
    std::unique_ptr<QPdfWriter> writer(newWriter(buffer, pageSize));
    QPainter painter(writer.get());
    QFont font = painter.font();
    font.setPixelSize(24);
    painter.setFont(font);
    for (int page = 1; page <= pageCount; ++page) {
        // The writer starts with a page of its own, so a new one is begun from the second on;
        // otherwise the file would open with a blank page.
        if (page > 1)
            writer->newPage();
        painter.drawText(QPointF(20, 40), QStringLiteral("Page %1").arg(page));
        // The painter's y runs down from the top: on a page 842 high the square covers 822 to 842,
        // the lower left corner.
        painter.fillRect(QRectF(0, pageSize.height() - 20, 20, 20), Qt::black);
    }
    // Ending the painter writes out the rest of the file. Without it the buffer would be read
    // before the page tree and trailer are there.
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
        // Steps of 12 give 71 rows of 50 ellipses, 3550 shapes to a page. The 120 lines of text, 7
        // points apart, then reach down to 8 + 119 * 7 = 841.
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
    // The comment with four bytes above 127 marks the file as binary for tools that would
    // otherwise treat it as text.
    QByteArray pdf("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n");
    QList<qsizetype> offsets;
    for (int index = 0; index < objects.size(); ++index) {
        // The offset is taken before the object is appended, so it points at the object's number,
        // as the table requires.
        offsets.append(pdf.size());
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the objects because entry 0, the head of the free list, comes
    // first.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, since readers seek by multiplication: offset 15 becomes
    // "0000000015 00000 n " and a newline.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailerExtra
           + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray withObjectStream(const QList<QByteArray> &plain, const QList<QByteArray> &streamed)
{
    QByteArray pdf("%PDF-1.5\n");
    QList<qsizetype> offsets;
    for (int index = 0; index < plain.size(); ++index) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + plain[index] + "\nendobj\n";
    }
    // With two plain and three streamed objects, the streamed ones are 3 to 5, the object stream
    // is 6, the cross-reference stream 7 and /Size 8.
    const int firstStreamed = int(plain.size()) + 1;
    const int streamNumber = firstStreamed + int(streamed.size());
    QByteArray header;
    QByteArray body;
    for (int index = 0; index < streamed.size(); ++index) {
        // The header holds pairs of object number and offset within the body, taken before the
        // object is appended. If the first object has 5 bytes, its newline puts the second at
        // offset 6.
        header += QByteArray::number(firstStreamed + index) + " " + QByteArray::number(body.size()) + " ";
        body += streamed[index] + "\n";
    }
    const qsizetype streamOffset = pdf.size();
    // /First is the header's length, where the body's offsets start. /Length leaves out the
    // newline before endstream.
    pdf += QByteArray::number(streamNumber) + " 0 obj\n<< /Type /ObjStm /N " + QByteArray::number(streamed.size())
           + " /First " + QByteArray::number(header.size()) + " /Length "
           + QByteArray::number(header.size() + body.size()) + " >>\nstream\n" + header + body + "\nendstream\nendobj\n";
    // Entries of 1 + 4 + 2 bytes: type, offset or stream, generation or index.
    QByteArray entries;
    // Numbers go in with the high byte first, as cross-reference streams want them: an offset of
    // 300 becomes the bytes 0, 0, 1, 44.
    const auto entry = [&entries](int type, quint32 field, quint16 second) {
        entries += char(type);
        for (int shift = 24; shift >= 0; shift -= 8)
            entries += char((field >> shift) & 0xff);
        entries += char(second >> 8);
        entries += char(second & 0xff);
    };
    const int xrefNumber = streamNumber + 1;
    const qsizetype xrefOffset = pdf.size();
    // Without an /Index the entries stand for objects 0, 1, 2 and so on, so they must follow in
    // the order of the numbers: free head, plain, streamed, object stream, and this stream itself.
    entry(0, 0, 0xffff);
    for (qsizetype offset : offsets)
        entry(1, quint32(offset), 0);
    for (int index = 0; index < streamed.size(); ++index)
        entry(2, quint32(streamNumber), quint16(index));
    entry(1, quint32(streamOffset), 0);
    entry(1, quint32(xrefOffset), 0);
    pdf += QByteArray::number(xrefNumber) + " 0 obj\n<< /Type /XRef /Size " + QByteArray::number(xrefNumber + 1)
           + " /W [1 4 2] /Root 1 0 R /Length " + QByteArray::number(entries.size()) + " >>\nstream\n" + entries
           + "\nendstream\nendobj\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return pdf;
}

QList<DamagedFixture> damagedPDFs()
{
    // A tree given with extra gets that body as object 6, which its kids can then name.
    const auto onePage = [](const QByteArray &tree, const QByteArray &extra = {}) {
        QList<QByteArray> objects{
            "<< /Type /Catalog /Pages 2 0 R >>",
            tree,
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R"
            " /Resources << /Font << /F1 5 0 R >> >> >>",
            stream("BT /F1 24 Tf 20 100 Td (Hello) Tj ET"),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        };
        if (!extra.isEmpty())
            objects.append(extra);
        return rawPDF(objects);
    };
    QByteArray withoutSize = onePage("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    // Five objects make the size 6, so this text must match what rawPDF writes; a change in the
    // number of objects has to change it too.
    withoutSize.replace("/Size 6 ", "");
    QByteArray misplacedTable = onePage("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    // A 9 before the first digit moves the offset past the end of the file: 500 would read 9500.
    misplacedTable.replace("startxref\n", "startxref\n9");
    return {
        {"page tree holding itself", onePage("<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 1 >>",
                                             "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 0 >>")},
        {"trailer without /Size", withoutSize},
        {"cross-reference table pointing nowhere", misplacedTable},
    };
}

QByteArray stream(const QByteArray &content)
{
    return "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

QByteArray inheritedBoxesPDF(const QStringList &words)
{
    QByteArray kids;
    // Pages and contents alternate after the three shared objects, so two words give pages 4 and 6
    // with contents 5 and 7. The loop below must append them in that order.
    for (qsizetype index = 0; index < words.size(); ++index)
        kids += QByteArray::number(4 + 2 * index) + " 0 R ";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(words.size())
            + " /MediaBox [0 0 300 400] /Resources << /Font << /F1 3 0 R >> >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    for (qsizetype index = 0; index < words.size(); ++index) {
        objects.append("<< /Type /Page /Parent 2 0 R /Contents " + QByteArray::number(5 + 2 * index) + " 0 R >>");
        objects.append(stream("BT /F1 24 Tf 20 350 Td (" + words[index].toLatin1() + ") Tj ET"));
    }
    return rawPDF(objects);
}

} // namespace PDFFixtures
