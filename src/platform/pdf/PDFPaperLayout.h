#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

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

    // Called after each page laid out; false stops the writing.
    using PageDone = std::function<bool(int done, int total)>;
    // Writes the laid-out pages of the PDF at inputPath to outputPath, which
    // is replaced only once complete. False when stopped, writing nothing,
    // or, with why in *errorMessage, when it could not be written.
    bool write(const QString &inputPath, const QString &outputPath, const PageDone &pageDone = {},
               QString *errorMessage = nullptr) const;
    // Writes the laid-out pages of a PDF already open to out, so that pages
    // composed in memory are not written and read again to be printed.
    // Throws what qpdf throws.
    void writeInto(QPDF &composed, Pipeline &out) const;

private:
    // The laid-out pages of in, in a new PDF; false when a page to print is
    // not in it (why in *errorMessage) or pageDone stopped it.
    bool layOut(QPDF &in, QPDF &out, const PageDone &pageDone, QString *errorMessage) const;
    static void writeOut(QPDF &out, Pipeline &pipeline);
};
