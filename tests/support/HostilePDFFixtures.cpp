/*
 * Writes one-page PDFs whose small size hides a huge amount of work. onePage() lays down four
 * fixed objects, the catalogue, page tree, page and content as 1 to 4, and each fixture's own
 * objects follow from 5. The fixtures write those numbers into their references, so another fixed
 * object would shift them all.
 */
#include "HostilePDFFixtures.h"

#include "PDFFixtures.h"

namespace HostilePDFFixtures {

namespace {

const QByteArray kBlueSquare = "0 0 1 rg 20 20 100 100 re f\n";

QByteArray onePage(const QByteArray &pageExtra, const QByteArray &content, const QList<QByteArray> &more = {},
                   const QByteArray &catalogueExtra = {})
{
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R " + catalogueExtra + " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R " + pageExtra + " >>",
        PDFFixtures::stream(kBlueSquare + content),
    };
    return PDFFixtures::rawPDF(objects + more);
}

QByteArray ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

} // namespace

// Each field names its one child twice, so a reader that does not remember visited fields doubles
// its work at every level. With depth 3 the fields are objects 5 to 7, the widget is 8, and 8
// paths lead to it. depth must be at least 1, or the widget would name the content stream as its
// parent.
QByteArray sharedKidsFormTreePDF(int depth)
{
    // Objects 5 … 4 + depth are the fields, 5 + depth the widget.
    const int widget = 5 + depth;
    QList<QByteArray> fields;
    for (int level = 0; level < depth; ++level) {
        const int self = 5 + level;
        const QByteArray parent = level == 0 ? QByteArray() : "/Parent " + ref(self - 1);
        fields.append("<< /T (f" + QByteArray::number(level) + ") " + parent + " /Kids [" + ref(self + 1) + ' ' +
                      ref(self + 1) + "] >>");
    }
    fields.append("<< /Type /Annot /Subtype /Widget /FT /Tx /T (leaf) /Parent " + ref(widget - 1) +
                  " /Rect [10 150 90 170] /P 3 0 R >>");
    return onePage("/Annots [" + ref(widget) + "]", {}, fields, "/AcroForm << /Fields [5 0 R] >>");
}

QByteArray hugeDashPDF()
{
    // One dash and its gap take 0.02 points, so a line of about 10^8 points needs some 5 thousand
    // million dashes.
    return onePage({}, "[0.01 0.01] 0 d 1 w 10 10 m 100000000 10 l S\n");
}

QByteArray absurdlyScaledMaskPDF()
{
    // A row of 64 one-bit pixels takes 8 bytes, and 0x55 alternates the bits, so painted and
    // unpainted columns take turns.
    const QByteArray bits(8 * 64, char(0x55));
    const QByteArray mask = "<< /Type /XObject /Subtype /Image /Width 64 /Height 64 /ImageMask true "
                            "/BitsPerComponent 1 /Length " +
                            QByteArray::number(bits.size()) + " >>\nstream\n" + bits + "\nendstream";
    return onePage("/Resources << /XObject << /Im 5 0 R >> >>", "q 40000 0 0 40000 0 0 cm /Im Do Q\n", {mask});
}

QList<Fixture> stallingDrawing()
{
    // The table holds functions, so a PDF is built only when its case calls make.
    return {{"hugeDash", hugeDashPDF}, {"absurdlyScaledMask", absurdlyScaledMaskPDF}};
}

} // namespace HostilePDFFixtures
