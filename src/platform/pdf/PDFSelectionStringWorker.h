#pragma once

#include "PDFPageText.h"
#include "platform/core/BackgroundJob.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PDFSelection;
class PDFSource;

// Gathers the string of a selection (PDFSelection::string) on a worker
// thread: the text of pages the main thread has not read yet is read there,
// with the worker's own poppler document, and let go once its part is taken.
// Reports how far it got and then the string on the main thread.
class PDFSelectionStringWorker : public BackgroundJob
{
public:
    // Called on the main thread: progress after each page of the selection,
    // then finished with the string once every page is done.
    struct Reports {
        std::function<void(int pagesDone, int pageCount)> progress;
        std::function<void(const QString &string)> finished;
    };

    // Takes a snapshot of selection, which may change or go afterwards.
    PDFSelectionStringWorker(const PDFSelection &selection, Reports reports);

    int pageCount() const;
    // The pages whose text is still to be read.
    int pagesToRead() const;

private:
    struct Part {
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
        std::optional<QString> string; // the page's string when the main thread has read it
        std::vector<PDFTextRange> ranges;
        bool wholePage = false;
    };
    struct Shared;
    PDFSelectionStringWorker(const std::shared_ptr<Shared> &shared, const PDFSelection &selection);
    static void run(const std::shared_ptr<Shared> &shared, const Context &context);

    std::shared_ptr<Shared> m_shared;
};
