#pragma once

#include "PDFFindOptions.h"
#include "PDFPageText.h"
#include "platform/core/BackgroundJob.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class PDFSource;

// Finds a string in the text of a list of pages on a worker thread, with its
// own poppler document, and reports page by page on the main thread as it
// goes.
class PDFFindWorker : public BackgroundJob
{
public:
    // What the worker needs of one page: a snapshot taken on the main thread.
    struct Page {
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
    };

    // Called on the main thread, in this order: for each page searched,
    // pageBegan, a call of match for each match on it in the order found
    // (with the page's text as the worker read it), pageEnded; then finished
    // once every page was searched.
    struct Reports {
        std::function<void(int pageIndex)> pageBegan;
        std::function<void(int pageIndex, PDFTextRange match, const std::shared_ptr<const PDFPageText> &text)> match;
        std::function<void(int pageIndex)> pageEnded;
        std::function<void()> finished;
    };

    PDFFindWorker(const QString &text, PDFFindOptions options, std::vector<Page> pages, Reports reports);

private:
    struct Shared;
    static void run(const std::shared_ptr<Shared> &shared, const Context &context);
};
