// pdforvel-impose: a document imposed on Letter landscape and written, for
// compare-imposition.sh to time as a whole process against pdfjam, and a page
// removal it re-imposes after.
//
//   pdforvel-impose [--booklet] IN OUT   prints "impose SECONDS write SECONDS removal SECONDS reimpose SECONDS"
//
// Two pages to a side, each fitted to its half: sheet after sheet in reading
// order, as pdfjam --nup 2x1 lays them, or with --booklet folded into one
// signature, the last page beside the first, as pdfjam --booklet lays them.
// After the file is written a page is removed (with its outline and link
// cascade, the sheets following) and the sheets are laid out again from the
// pages left, each timed.
// Exits with 0 on success, 1 with a message when the work fails, 2 on a wrong
// command line.

#include "document/OVImposer.h"
#include "document/PDFOrvelDocument.h"
#include "document/PageCommands.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "storage/export/PDFExporter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-impose: %s\n", qPrintable(message));
    return 1;
}

// Two pages side by side on a landscape Letter sheet, each scaled to fit:
// in reading order, or as a booklet of one signature.
class TwoUpImposer : public OVImposer
{
public:
    explicit TwoUpImposer(bool booklet)
        : m_template(std::make_shared<OVImpositionTemplate>(QStringLiteral("2up"), QStringLiteral("2-up")))
    {
        m_template->setColumns(2);
        m_template->setPageSequenceFrontSide(booklet ? QList<int>{4, 1} : QList<int>{1, 2});
        m_template->setPageSequenceBackSide(booklet ? QList<int>{2, 3} : QList<int>{3, 4});
        m_template->settings.sheetSize = QSizeF(792, 612);
        m_template->settings.contentFit = 1;
        // A sheet to a signature keeps the pages of the back after those
        // of the front; one signature of all pages folds them.
        m_template->settings.suggestedSheetsPerSignature = booklet ? 0 : 1;
    }
    int templateCount() const override { return 1; }
    std::shared_ptr<OVImpositionTemplate> templateAt(int index) const override
    {
        return index == 0 ? m_template : nullptr;
    }
    int importTemplate(const std::shared_ptr<OVImpositionTemplate> &) override { return 0; }
    std::unique_ptr<OVImposingPDFDocument> impose(OVPDFDocument &master, int index, OVImposingDocumentDelegate &delegate,
                                                  PDFDisplayBox box) override
    {
        return index == 0 ? std::make_unique<OVImposingPDFDocument>(master, *m_template, delegate, box) : nullptr;
    }

private:
    std::shared_ptr<OVImpositionTemplate> m_template;
};

} // namespace

int main(int argc, char *argv[])
{
    // As the application does.
    ProcessHeap::useLargePages();
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool booklet = arguments.value(0) == QStringLiteral("--booklet");
    if (booklet)
        arguments.removeFirst();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: pdforvel-impose [--booklet] IN OUT\n");
        return 2;
    }
    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath("bench.defaults"));
    TwoUpImposer imposer(booklet);
    PDFOrvelDocument document(defaults, &imposer);
    QString error;
    if (!document.masterPDFDocument().loadFile(arguments[0], &error))
        return fail(error);
    document.storeFlag(OVPersistentFlag::SheetOrientation, 1); // landscape
    QElapsedTimer timer;
    timer.start();
    if (!document.setImpositionMode(1) || !document.imposedDocument())
        return fail(QStringLiteral("the document could not be imposed"));
    const double impose = timer.nsecsElapsed() / 1e9;
    timer.restart();
    std::optional<PDFExportPlan> plan =
        PDFExporter(document, *document.imposedDocument()).planDocument(arguments[1], &error);
    if (!plan)
        return fail(error);
    ExportProgress progress;
    const ExportResult result = plan->run(progress);
    if (!result.succeeded())
        return fail(result.errorMessage);
    const double write = timer.nsecsElapsed() / 1e9;
    const int sides = document.imposedDocument()->pageCount();
    timer.restart();
    document.pageCommands().undoableRemovePageAtIndex(document.masterPDFDocument().pageCount() / 2);
    const double removal = timer.nsecsElapsed() / 1e9;
    if (document.imposedDocument()->pageCount() > sides)
        return fail(QStringLiteral("the sheets did not follow the removal"));
    timer.restart();
    document.imposedDocument()->imposeMaster();
    const double reimpose = timer.nsecsElapsed() / 1e9;
    std::printf("impose %.6f write %.6f removal %.6f reimpose %.6f\n", impose, write, removal, reimpose);
    return 0;
}
