#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <vector>

// The pages of a PDF that carry a rotation, and the PDF with each of them
// showing as before with no rotation: its rotation folded into its content,
// its boxes and annotations turned along; every other page as it was.
struct PDFRotatedPagesFlattened {
    // The rotated pages, by their index in the file.
    std::vector<int> pageIndexes;
    QByteArray pdf;
};

// How many of the rotated pages are turned: called once they are counted,
// with none turned, and after each.
using PDFRotatedPagesProgress = std::function<void(int turned, int total)>;

// Opens its own qpdf over the bytes, so it runs on any thread. No pages and
// no PDF when no page is rotated, when the bytes cannot be read or written,
// or when cancelled turned true meanwhile.
PDFRotatedPagesFlattened PDFFlattenRotatedPages(const QByteArray &pdf, const QByteArray &password,
                                                const std::atomic<bool> *cancelled = nullptr,
                                                const PDFRotatedPagesProgress &progress = {});
