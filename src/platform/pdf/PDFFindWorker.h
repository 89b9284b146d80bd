#pragma once

#include "PDFFindOptions.h"
#include "PDFPageText.h"
#include "platform/core/BackgroundJob.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class PDFSource;

// Finds a string in the text of a list of pages on worker threads, each
// reading its share of the pages with a poppler document of its own, and
// reports on the main thread in the pages' order as it goes, a batch of
// pages at a time so that the main thread is not flooded with one event a
// page.
class PDFFindWorker : public BackgroundJob
{
public:
    // What the worker needs of one page: a snapshot taken on the main thread.
    struct Page {
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
    };

    // Called on the main thread, in this order: for each page searched,
    // neighbourRead for each page next to it whose text lies within
    // kContextReach characters of a match on it, pageBegan, a call of match
    // for each match on it in the order found (with the page's text as the
    // worker read it), pageEnded; then finished once every page was
    // searched. Once the job is cancelled none is called, not even for the
    // rest of a batch.
    struct Reports {
        std::function<void(int pageIndex, const std::shared_ptr<const PDFPageText> &text)> neighbourRead;
        std::function<void(int pageIndex)> pageBegan;
        std::function<void(int pageIndex, PDFTextRange match, const std::shared_ptr<const PDFPageText> &text)> match;
        std::function<void(int pageIndex)> pageEnded;
        std::function<void()> finished;
    };

    // How far around a match its neighbouring pages' text comes with it, so
    // that the text around a match can be shown without reading a page on
    // the main thread.
    static constexpr int kContextReach = 64;

    PDFFindWorker(const QString &text, PDFFindOptions options, std::vector<Page> pages, Reports reports);

private:
    struct Shared;
    struct Found;
    class Collector;
    class Reader;
    static void run(const std::shared_ptr<Shared> &shared, const Context &context);
    static void read(Shared &shared, Collector &collector, const Context &context);
    static void readNeighbours(Reader &reader, Found &found, int direction, int reach);
    static void report(const std::shared_ptr<Shared> &shared, const Context &context, std::vector<Found> batch);
};
