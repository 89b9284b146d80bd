#pragma once

#include <QByteArray>
#include <QList>

// Small PDFs on which poppler never finishes, or takes minutes, each a
// 200 × 200 point page that fills a blue square at (20, 20, 100, 100) before
// its hostile part, so that a partial drawing shows.
namespace HostilePDFFixtures {

// Form fields whose two kids are the same field, depth levels deep: 2^depth
// paths through the field tree down to one text field widget on the page.
QByteArray sharedKidsFormTreePDF(int depth = 25);
// A line stroked with a dash pattern a hundredth of a point long out to a
// coordinate of 10^8.
QByteArray hugeDashPDF();
// A 64 × 64 image mask scaled to 40 000 points square, as mutated scans
// carry.
QByteArray absurdlyScaledMaskPDF();

// The fixtures whose page poppler never finishes drawing, by name, for tables
// of cases. The form tree is not among them: the kit's render copy carries no
// form, so its page draws at once.
struct Fixture {
    const char *name;
    QByteArray (*make)();
};
QList<Fixture> stallingDrawing();

} // namespace HostilePDFFixtures
