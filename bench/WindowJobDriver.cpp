// pdforvel-window-job: opens a PDF in a document window and runs an outline
// or linking job through the window as its Tools menu does (status bar,
// spinner, Cancel), for compare-window-jobs.sh to set against pdftotext of
// the same pages.
//
//   pdforvel-window-job JOB IN FIRST LAST X Y WIDTH HEIGHT [X Y WIDTH HEIGHT...]
//
// JOB is "outline", "contents" or "index", as for pdforvel-outline; guessing
// is off. Prints "made N wall S cpu S stall MS busy MS": the job's time from
// its start to the window's word that it ended, the processor time of the
// whole process meanwhile, and the longest time the window's main thread
// went without turning its event loop, with the most processor time it spent
// in one such gap.
// Exits with 0 on success, 1 with a message when the file does not open or
// nothing is made, 2 on a wrong command line.

#include "app/DocumentOutlineGeneration.h"
#include "app/DocumentWindow.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFSource.h"

#include "SettledWindow.h"
#include "TurnProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int fail(const char *message)
{
    std::fprintf(stderr, "pdforvel-window-job: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    ProcessHeap::useLargePages();
    if (argc >= 3)
        PDFLaunchRendering::start(QFile::decodeName(argv[2]));
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments();
    const QHash<QString, OVOutlineGenerationRun::Source> jobs{
        {QStringLiteral("outline"), OVOutlineGenerationRun::Source::TableOfContents},
        {QStringLiteral("contents"), OVOutlineGenerationRun::Source::ContentsLinks},
        {QStringLiteral("index"), OVOutlineGenerationRun::Source::IndexLinks},
    };
    if (arguments.size() < 9 || (arguments.size() - 5) % 4 != 0 || !jobs.contains(arguments[1])) {
        std::fprintf(stderr, "usage: pdforvel-window-job outline|contents|index IN FIRST LAST X Y WIDTH HEIGHT "
                             "[X Y WIDTH HEIGHT...]\n");
        return 2;
    }
    PDFSource::setPreparesRenderingOnOpening(true);
    const QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("job.defaults")));
    auto master = PDFDocument::makeWithURL<OVPDFDocument>(arguments[2]);
    if (!master)
        return fail("the file does not open");
    const OVOutlineGenerationRun::Source job = jobs.value(arguments[1]);
    if (job == OVOutlineGenerationRun::Source::TableOfContents)
        master->setOutlineRoot(std::make_shared<PDFOutline>());
    auto document = std::make_unique<PDFOrvelDocument>(defaults);
    document->setMasterPDFDocument(std::move(master));
    DocumentWindow window(std::move(document), QString());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!showSettled(window, "pdforvel-window-job"))
        return 1;

    OVOutlineGenerationRequest request;
    request.start = arguments[3].toInt() - 1;
    request.end = arguments[4].toInt() - 1;
    for (int area = 5; area + 3 < arguments.size(); area += 4)
        request.areas.append(QRectF(arguments[area].toDouble(), arguments[area + 1].toDouble(),
                                    arguments[area + 2].toDouble(), arguments[area + 3].toDouble()));
    if (job != OVOutlineGenerationRun::Source::IndexLinks)
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();

    int made = -1;
    // Waking every millisecond would cost the process a fifth of the
    // outline's processor time; stalls that matter are tens of them.
    const TurnProbe probe(10);
    QElapsedTimer wall;
    wall.start();
    const double processor = processorSeconds();
    DocumentOutlineGeneration &generation = window.outlineGeneration();
    generation.start(job, request);
    OVOutlineGenerationRun *run = generation.run();
    if (!run)
        return fail("the job did not start");
    // The loop sleeps between events, so that the processor time measured
    // is the window's, not a wait's.
    QEventLoop untilEnded;
    QObject::connect(run, &OVOutlineGenerationRun::finished, &untilEnded, [&made, &untilEnded](int count) {
        made = count;
        untilEnded.quit();
    });
    QObject::connect(run, &OVOutlineGenerationRun::cancelled, &untilEnded, &QEventLoop::quit);
    untilEnded.exec();
    // What the job left to draw is drawn before the time is read.
    QCoreApplication::processEvents();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double used = processorSeconds() - processor;
    if (made <= 0)
        return fail("nothing was made");
    std::printf("made %d wall %.3f cpu %.3f stall %.1f busy %.1f\n", made, seconds, used, probe.longestStall(),
                probe.busiestTurn());
    std::fflush(nullptr);
    std::_Exit(0);
}
