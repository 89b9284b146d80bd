// pdforvel-page-rebuilding: merges two pages of a document, splits one and
// detaches one, each on the document as opened and each undone, timing
// each command and its undo inside the process, for
// compare-page-rebuilding.sh.
//
//   pdforvel-page-rebuilding IN   prints "merge S undo S split S undo S detach S undo S"
//
// How many pages had their annotations read by each command goes to the
// standard error. Exits with 0 on success, 1 with a message when the work
// fails or leaves the document other than it should, 2 on a wrong command
// line.

#include "document/PageCommands.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cfloat>
#include <clocale>
#include <cstdio>
#include <functional>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-page-rebuilding: %s\n", qPrintable(message));
    return 1;
}

int pagesRead(const OVPDFDocument &master)
{
    int read = 0;
    for (int index = 0; index < master.pageCount(); ++index)
        read += master.pageAtIndex(index)->hasReadAnnotations() ? 1 : 0;
    return read;
}

struct Command {
    const char *name;
    int pagesAfter; // relative to the pages before
    std::function<void(PDFOrvelDocument &)> run;
};

} // namespace

int main(int argc, char *argv[])
{
    ProcessHeap::useLargePages();
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: pdforvel-page-rebuilding IN\n");
        return 2;
    }
    const QList<Command> commands = {
        {"merge", -1,
         [](PDFOrvelDocument &document) {
             document.pageCommands().mergePagesWithIndexes({99, 100}, PageCommands::MergeLayout::Vertical);
         }},
        {"split", 1,
         [](PDFOrvelDocument &document) {
             const auto page = document.masterPDFDocument().orvelPageAtIndex(199);
             const double middle = page->boundsForBox(PDFDisplayBox::Media).center().y();
             document.pageCommands().splitPagesAtPoint({page}, QPointF(FLT_MAX, middle));
         }},
        {"detach", 0,
         [](PDFOrvelDocument &document) {
             document.setSelectedPageIndexes({299});
             document.pageCommands().detachSelectedPagesFromBase();
         }},
    };
    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("bench.defaults")));
    QStringList times;
    QStringList reads;
    for (const Command &command : commands) {
        PDFOrvelDocument document(defaults);
        OVPDFDocument &master = document.masterPDFDocument();
        QString error;
        if (!master.loadFile(arguments[0], &error))
            return fail(error);
        const int pageCount = master.pageCount();
        if (pageCount < 300)
            return fail(QStringLiteral("%1 has fewer than 300 pages").arg(arguments[0]));
        document.undoManager().setGroupsByEvent(false);

        QElapsedTimer timer;
        timer.start();
        command.run(document);
        const double done = timer.nsecsElapsed() / 1e9;
        reads.append(QStringLiteral("%1 %2").arg(QLatin1String(command.name)).arg(pagesRead(master)));
        if (master.pageCount() != pageCount + command.pagesAfter)
            return fail(QStringLiteral("%1 left %2 pages").arg(QLatin1String(command.name)).arg(master.pageCount()));
        timer.restart();
        document.undoManager().undo();
        const double undone = timer.nsecsElapsed() / 1e9;
        if (master.pageCount() != pageCount)
            return fail(
                QStringLiteral("undoing %1 left %2 pages").arg(QLatin1String(command.name)).arg(master.pageCount()));
        times.append(QStringLiteral("%1 %2 undo %3")
                         .arg(QLatin1String(command.name))
                         .arg(done, 0, 'f', 6)
                         .arg(undone, 0, 'f', 6));
    }
    std::printf("%s\n", qPrintable(times.join(QLatin1Char(' '))));
    std::fprintf(stderr, "pages whose annotations were read: %s\n", qPrintable(reads.join(QStringLiteral(", "))));
    return 0;
}
