// pdforvel-export: the exports as a command-line tool, so that the
// benchmarks can time them as a whole process against the tools a user
// would otherwise run:
//
//   pdforvel-export pdf IN OUT               as  qpdf IN OUT
//   pdforvel-export explode IN OUT_STEM      as  qpdf --split-pages IN OUT_STEM.pdf
//   pdforvel-export png IN DPI OUT_STEM      as  pdftoppm -r DPI -png IN OUT_STEM
//   pdforvel-export print IN OUT             printed to a file on A4, as  qpdf IN OUT
//
// Each opens IN as a document (default settings) and exports every page
// through the document's pipeline. Exits with 0 on success, 1 with a
// message when the work fails, 2 on a wrong command line.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "storage/export/BitmapExporter.h"
#include "storage/export/DocumentPrintJob.h"
#include "storage/export/PDFExporter.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-export: %s\n", qPrintable(message));
    return 1;
}

int finish(std::optional<PDFExportPlan> plan, const QString &planError)
{
    if (!plan)
        return fail(planError);
    ExportProgress progress;
    const ExportResult result = plan->run(progress);
    return result.succeeded() ? 0 : fail(result.errorMessage);
}

} // namespace

int main(int argc, char *argv[])
{
    // As the application does.
    ProcessHeap::useLargePages();
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const QString command = arguments.value(0);
    const bool known = (command == "pdf" && arguments.size() == 3) || (command == "explode" && arguments.size() == 3)
                       || (command == "png" && arguments.size() == 4) || (command == "print" && arguments.size() == 3);
    if (!known) {
        std::fprintf(stderr,
                     "usage: pdforvel-export pdf IN OUT | explode IN OUT_STEM | png IN DPI OUT_STEM | print IN OUT\n");
        return 2;
    }
    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath("bench.defaults"));
    PDFOrvelDocument document(defaults);
    QString error;
    if (!document.masterPDFDocument().loadFile(arguments[1], &error))
        return fail(error);
    const PDFExporter exporter(document, document.masterPDFDocument());
    if (command == "pdf")
        return finish(exporter.planDocument(arguments[2], &error), error);
    if (command == "explode") {
        ExplodeNaming naming;
        naming.basePath = arguments[2];
        return finish(exporter.planExplode(naming, &error), error);
    }
    if (command == "print") {
        PDFPaperLayout layout;
        layout.paper = QSizeF(595, 842);
        const std::unique_ptr<DocumentPrintJob> job =
            DocumentPrintJob::plan(document, document.masterPDFDocument(), layout, &error);
        if (!job)
            return fail(error);
        ExportProgress progress;
        const ExportResult result = job->writeTo(arguments[2], progress);
        return result.succeeded() ? 0 : fail(result.errorMessage);
    }
    BitmapExporter bitmaps(document, document.masterPDFDocument());
    bitmaps.setFormat(PDFBitmapFormat::PNG);
    bitmaps.setDotsPerInch(arguments[2].toUInt());
    ExportProgress progress;
    const ExportResult result = bitmaps.exportPages(arguments[3] + ".png", progress);
    return result.succeeded() ? 0 : fail(result.errorMessage);
}
