#pragma once

#include <QList>
#include <QSizeF>

class Pipeline;
class QPDF;

// Lays the pages of a PDF out on sheets of paper for printing, as vectors:
// each page, turned as its rotation says and cut to its crop box, is placed
// as a form on a page of the paper's size, centred, and scaled and turned
// as asked. Annotations meant for print are drawn into the pages.
struct PDFPaperLayout {
    enum Scaling {
        NoScaling = 0,        // at 100 %
        ScaleEachPage = 1,    // each page fitted to the paper
        ScaleDownLarger = 2,  // only pages larger than the paper, fitted to it
    };

    QSizeF paper; // points
    // Turns each page whose orientation differs from the paper's a quarter
    // turn, so that it runs the same way.
    bool autoRotate = false;
    Scaling scaling = NoScaling;
    // The pages to print, by index from 0, in the order printed; a page may
    // come more than once (copies). Empty: every page once.
    QList<int> pages;

    // Where a page whose box (after its rotation) is pageSize goes on the
    // paper: the transform from the box, centred on the origin, to paper
    // space.
    struct Placement {
        bool turned = false;
        double scale = 1;
    };
    Placement placementFor(const QSizeF &pageSize) const;

    // Writes the laid-out pages of a PDF already open to out, so that pages
    // composed in memory are not written and read again to be printed.
    // Throws what qpdf throws, and when the paper has no size or a page to
    // print is not in composed.
    void writeInto(QPDF &composed, Pipeline &out) const;

private:
    // The laid-out pages of in, in a new PDF; throws when a page to print
    // is not in it.
    void layOut(QPDF &in, QPDF &out) const;
};
