// pdforvel-settings-cascade: applies fixed A4 page sizing, centred, to every
// page of a document as the settings sheet's OK does (each media box set
// undoably, in one step), then undoes it, timing each inside the process,
// for compare-settings.sh to set against qpdf rewriting the document.
//
//   pdforvel-settings-cascade IN      prints "ok SECONDS undo SECONDS"
//
// Exits with 0 on success, 1 with a message when the work fails or leaves
// the pages other than it should, 2 on a wrong command line.

#include "document/DocumentSettingsForm.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

constexpr int centred = 5;
const QSizeF a4(595, 842);

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-settings-cascade: %s\n", qPrintable(message));
    return 1;
}

// The number of pages whose media box has size.
int pagesOfSize(OVPDFDocument &master, const QSizeF &size)
{
    int count = 0;
    for (int index = 0; index < master.pageCount(); ++index)
        count += master.orvelPageAtIndex(index)->boundsForBox(PDFDisplayBox::Media).size() == size;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    ProcessHeap::useLargePages();
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: pdforvel-settings-cascade IN\n");
        return 2;
    }
    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("bench.defaults")));
    PDFOrvelDocument document(defaults);
    OVPDFDocument &master = document.masterPDFDocument();
    QString error;
    if (!master.loadFile(arguments[0], &error))
        return fail(error);
    document.undoManager().setGroupsByEvent(false);
    const int pageCount = master.pageCount();
    const int a4Before = pagesOfSize(master, a4);

    DocumentSettingsForm form = DocumentSettingsForm::fromDocument(document);
    form.edited = true;
    form.pageSizingMode = 2;
    form.fixedPageSize = a4;
    form.paperName = QStringLiteral("A4");
    form.mediaBoxAlignment = centred;
    QElapsedTimer timer;
    timer.start();
    cascadeChanges(form, document);
    const double ok = timer.nsecsElapsed() / 1e9;
    if (pagesOfSize(master, a4) != pageCount)
        return fail(QStringLiteral("not every page was sized to A4"));

    timer.restart();
    document.undoManager().undo();
    const double undo = timer.nsecsElapsed() / 1e9;
    if (pagesOfSize(master, a4) != a4Before)
        return fail(QStringLiteral("undo did not give the pages their media boxes back"));
    std::printf("ok %.6f undo %.6f\n", ok, undo);
    std::fprintf(stderr, "pages %d\n", pageCount);
    return 0;
}
