#pragma once

#include "PDFPageText.h"
#include "platform/core/BackgroundJob.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class PDFSelection;
class PDFSource;

// Gathers the distinct fonts of a selection's text on a worker thread, told
// apart by name and size, in the order the text first uses them. Text whose
// font the file does not give counts for none.
//
// A selection of fewer than linesDeliveredOneByOne lines is delivered once,
// when every line is read; a longer one after each line, every delivery with
// the fonts of all lines so far, so that a long list fills in as it is read.
class PDFSelectionFontsWorker : public BackgroundJob
{
public:
    static constexpr int linesDeliveredOneByOne = 26;

    // Called on the main thread; the last delivery comes just before the
    // job stops running. A selection without text delivers one empty list.
    using Delivery = std::function<void(const QList<PDFTextFont> &fonts)>;

    // Takes a snapshot of selection, which may change or go afterwards.
    PDFSelectionFontsWorker(const PDFSelection &selection, Delivery delivery);

private:
    struct Part {
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
        std::shared_ptr<const PDFPageText> layout; // when the main thread holds it
        std::vector<PDFTextRange> ranges;
        bool wholePage = false;
    };
    static std::shared_ptr<const std::vector<Part>> snapshot(const PDFSelection &selection);
    static void run(const std::vector<Part> &parts, const Delivery &delivery, const Context &context);
};
