// pdforvel-fonts: opens a PDF, selects the whole text of a run of its pages
// and reads the selection's distinct fonts as the inspector's fonts pane
// does, on a worker, until its last delivery; for compare-fonts.sh to time
// as a whole process against pdftotext and pdffonts on the same pages.
//
//   pdforvel-fonts IN FIRST LAST   prints "fonts N deliveries D"
//
// FIRST and LAST count pages from 1. Exits with 0 on success, 1 with a
// message when the file cannot be read or the pages are not in it, 2 on a
// wrong command line.

#include "platform/core/ProcessHeap.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSelectionFontsWorker.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QEventLoop>

#include <clocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    ProcessHeap::useLargePages();
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    bool firstRead = false, lastRead = false;
    const int first = arguments.value(1).toInt(&firstRead);
    const int last = arguments.value(2).toInt(&lastRead);
    if (arguments.size() != 3 || !firstRead || !lastRead) {
        std::fprintf(stderr, "usage: pdforvel-fonts IN FIRST LAST\n");
        return 2;
    }
    QString error;
    const std::unique_ptr<PDFDocument> document = PDFDocument::makeWithURL<PDFDocument>(arguments[0], &error);
    if (!document) {
        std::fprintf(stderr, "pdforvel-fonts: %s\n", qPrintable(error));
        return 1;
    }
    if (first < 1 || last < first || last > document->pageCount()) {
        std::fprintf(stderr, "pdforvel-fonts: pages %d to %d are not in the file\n", first, last);
        return 1;
    }
    QList<std::shared_ptr<PDFPage>> pages;
    for (int index = first - 1; index < last; ++index)
        pages.append(document->pageAtIndex(index));

    QList<PDFTextFont> fonts;
    int deliveries = 0;
    PDFSelectionFontsWorker worker(*PDFSelection::selectionOfWholePages(pages),
                                   [&](const QList<PDFTextFont> &delivered) {
                                       fonts = delivered;
                                       ++deliveries;
                                   });
    worker.start();
    // The last delivery comes after the worker stopped running.
    while (worker.isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    // The pool's hold on the pages' file ends before the process does: its
    // teardown belongs to this thread, while the application still runs.
    BackgroundJob::sharedPool().waitForDone();
    QCoreApplication::processEvents();
    std::printf("fonts %lld deliveries %d\n", static_cast<long long>(fonts.size()), deliveries);
    return deliveries > 0 ? 0 : 1;
}
