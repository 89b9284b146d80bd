#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// PDFs made by the tests themselves.
namespace PDFFixtures {

// A PDF of pageCount pages of the given size in points, written by
// QPdfWriter; page n (from 1) shows "Page n" in large type at its top left
// and a black square at its lower left corner.
QByteArray textPDF(int pageCount, const QSizeF &pageSize = QSizeF(595, 842));

// A dense page: many lines of small text over a grid of shapes, a few
// hundred kilobytes of content, for drawing benchmarks.
QByteArray densePDF(int pageCount = 1);

// A PDF written object by object: objects[i] is the body of object i + 1
// (without "obj"/"endobj"); object 1 must be the catalogue. The trailer gets
// /Size and /Root 1 0 R, and trailerExtra (e.g. "/Info 5 0 R").
QByteArray rawPDF(const QList<QByteArray> &objects, const QByteArray &trailerExtra = {});

// A PDF whose objects 1 to plain.size() stand alone and whose next ones sit
// in one object stream, uncompressed, found through a cross-reference
// stream. An object stream lets a damaged object lie beside sound ones,
// which a reader sees only if it parses the whole stream.
QByteArray withObjectStream(const QList<QByteArray> &plain, const QList<QByteArray> &streamed);

// Damaged one-page PDFs (200 × 200 points, "Hello" in Helvetica) that
// readers open: by name, for tables of cases.
struct DamagedFixture {
    const char *name;
    QByteArray pdf;
};
// A page tree that holds itself (a node among its kids names the root), a
// trailer without /Size, and a cross-reference table that points nowhere.
QList<DamagedFixture> damagedPDFs();

// Pages of 300 × 400 points that take their media box and font from the
// page tree, each showing its word (plain ASCII) in Helvetica.
QByteArray inheritedBoxesPDF(const QStringList &words);

// A one-object content stream body: "<< /Length n >>\nstream\n…\nendstream".
QByteArray stream(const QByteArray &content);

} // namespace PDFFixtures
