// pdforvel-outline: makes an outline from the table of contents of a PDF as
// the sheet's run does (text read ahead on a worker, items inserted at the
// end), for compare-outline.sh to set against pdftotext reading the same
// pages as a whole process.
//
//   pdforvel-outline IN FIRST LAST X Y WIDTH HEIGHT GUESS
//
// FIRST and LAST are page numbers from 1; the area is in points; GUESS 1
// points each item at its heading, which reads every page the items lead
// to. Prints "items N top-level M". Exits with 0 on success, 1 with a
// message when the file cannot be read or no item is made, 2 on a wrong
// command line.

#include "automation/OVOutlineGenerationRun.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFOutline.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-outline: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = app.arguments();
    if (arguments.size() != 9) {
        std::fprintf(stderr, "usage: pdforvel-outline IN FIRST LAST X Y WIDTH HEIGHT GUESS\n");
        return 2;
    }
    QString error;
    auto master = PDFDocument::makeWithURL<OVPDFDocument>(arguments[1], &error);
    if (!master)
        return fail(error);
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("bench.defaults")));
    PDFOrvelDocument document(defaults);
    document.setMasterPDFDocument(std::move(master));
    document.masterPDFDocument().setOutlineRoot(std::make_shared<PDFOutline>());

    OVOutlineGenerationRequest request;
    request.start = arguments[2].toInt() - 1;
    request.end = arguments[3].toInt() - 1;
    request.areas = {QRectF(arguments[4].toDouble(), arguments[5].toDouble(), arguments[6].toDouble(),
                            arguments[7].toDouble())};
    request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    request.guessTargetPoints = arguments[8] == QLatin1String("1");
    OVOutlineGenerationRun run(document, OVOutlineGenerationRun::Source::TableOfContents, request);
    int inserted = 0;
    QObject::connect(&run, &OVOutlineGenerationRun::finished, &app, [&inserted, &app](int count) {
        inserted = count;
        app.quit();
    });
    run.start();
    app.exec();
    if (inserted == 0)
        return fail(QStringLiteral("no outline item was made"));
    std::printf("items %d top-level %d\n", inserted, document.masterPDFDocument().outlineRoot()->numberOfChildren());
    return 0;
}
