// pdforvel-outline: runs an outline or linking job on a PDF as the sheet's
// run does (text read ahead on a worker, the result inserted as one step),
// for compare-outline.sh to set against pdftotext reading the same pages as
// a whole process.
//
//   pdforvel-outline [-o OUT] JOB IN FIRST LAST GUESS X Y WIDTH HEIGHT [X Y WIDTH HEIGHT...]
//
// JOB is "outline" (an outline from the table of contents), "contents" (the
// contents' lines linked to their pages) or "index" (the index's page
// numbers linked). FIRST and LAST are page numbers from 1; each area is in
// points; GUESS 1 points each item or link at its heading, which reads
// every page they lead to. Prints "items N top-level M" or "linked N";
// with -o, also writes the document to OUT, for its items and links to be
// compared with another build's.
// Exits with 0 on success, 1 with a message when the file cannot be read or
// nothing is made, 2 on a wrong command line.

#include "automation/OVOutlineGenerationRun.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFOutline.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-outline: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    ProcessHeap::useLargePages();
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QStringList arguments = app.arguments();
    QString output;
    if (arguments.size() > 2 && arguments[1] == QLatin1String("-o")) {
        output = arguments[2];
        arguments.remove(1, 2);
    }
    const QHash<QString, OVOutlineGenerationRun::Source> jobs{
        {QStringLiteral("outline"), OVOutlineGenerationRun::Source::TableOfContents},
        {QStringLiteral("contents"), OVOutlineGenerationRun::Source::ContentsLinks},
        {QStringLiteral("index"), OVOutlineGenerationRun::Source::IndexLinks},
    };
    if (arguments.size() < 10 || (arguments.size() - 6) % 4 != 0 || !jobs.contains(arguments[1])) {
        std::fprintf(stderr, "usage: pdforvel-outline [-o OUT] outline|contents|index IN FIRST LAST GUESS X Y WIDTH "
                             "HEIGHT [X Y WIDTH HEIGHT...]\n");
        return 2;
    }
    QString error;
    auto master = PDFDocument::makeWithURL<OVPDFDocument>(arguments[2], &error);
    if (!master)
        return fail(error);
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("bench.defaults")));
    PDFOrvelDocument document(defaults);
    document.setMasterPDFDocument(std::move(master));
    const OVOutlineGenerationRun::Source job = jobs.value(arguments[1]);
    if (job == OVOutlineGenerationRun::Source::TableOfContents)
        document.masterPDFDocument().setOutlineRoot(std::make_shared<PDFOutline>());

    OVOutlineGenerationRequest request;
    request.start = arguments[3].toInt() - 1;
    request.end = arguments[4].toInt() - 1;
    request.guessTargetPoints = arguments[5] == QLatin1String("1");
    for (int area = 6; area + 3 < arguments.size(); area += 4)
        request.areas.append(QRectF(arguments[area].toDouble(), arguments[area + 1].toDouble(),
                                    arguments[area + 2].toDouble(), arguments[area + 3].toDouble()));
    if (job != OVOutlineGenerationRun::Source::IndexLinks)
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    OVOutlineGenerationRun run(document, job, request);
    int made = 0;
    QObject::connect(&run, &OVOutlineGenerationRun::finished, &app, [&made, &app](int count) {
        made = count;
        app.quit();
    });
    run.start();
    app.exec();
    int status = 0;
    if (made == 0)
        status = fail(QStringLiteral("nothing was made"));
    else if (!output.isEmpty() && !document.masterPDFDocument().writeToFile(output, {}, &error))
        status = fail(error);
    else if (job == OVOutlineGenerationRun::Source::TableOfContents)
        std::printf("items %d top-level %d\n", made, document.masterPDFDocument().outlineRoot()->numberOfChildren());
    else
        std::printf("linked %d\n", made);
    // Ended at once, output written, as pdforvel-kit ends: taking the
    // document's objects apart piece by piece is work no one waits for.
    dir.remove();
    std::fflush(nullptr);
    std::_Exit(status);
}
