// pdforvel-find: opens a PDF in a document window and finds a word through
// it to the end of the find, for compare-find.sh to set against pdftotext
// piped into grep as whole processes.
//
//   pdforvel-find IN WORD            prints "matches N stall MS busy MS"
//   pdforvel-find IN WORD OUT.pdf    then exports the document as PDF to
//                                    OUT.pdf as the window's Export command
//                                    does, and prints on a second line
//                                    "opened KB found KB exporting KB exported KB"
//
// stall is the longest time the window's main thread went without turning
// its event loop while finding, once the window settled; busy the most
// processor time the main thread spent between two turns, the part of a
// stall the process itself causes (the rest is the machine giving the
// thread no processor).
// The second line is the resident memory of the whole process tree (the
// window's process and the render processes it started) once the window
// settled after opening, after the find and after the export, and the
// highest it reached while exporting.
// Exits with 0 on success, 1 with a message when the file does not open,
// 2 on a wrong command line.

#include "app/DocumentFind.h"
#include "app/DocumentWindow.h"
#include "app/ExportProgressDialog.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFSource.h"
#include "storage/export/PDFExporter.h"

#include "SettledWindow.h"
#include "TurnProbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

qint64 residentKilobytes(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The resident memory of pid and of every process below it.
qint64 treeKilobytes(const QString &pid)
{
    qint64 sum = residentKilobytes(pid);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                sum += treeKilobytes(QString::fromLatin1(child.trimmed()));
    }
    return sum;
}

qint64 ownTreeKilobytes()
{
    return treeKilobytes(QString::number(QCoreApplication::applicationPid()));
}

// What the window holds once it has gone idle: its late work (thumbnails,
// a list's last rows, a released job) done.
qint64 settledKilobytes()
{
    QTest::qWait(2000);
    return ownTreeKilobytes();
}

// Exports the window's document to path as its Export command does, and
// answers the highest resident memory meanwhile; -1 when it fails.
qint64 exportedPeak(DocumentWindow &window, const QString &path)
{
    PDFOrvelDocument &model = *window.document();
    const PDFExporter exporter(model, model.masterPDFDocument());
    std::optional<PDFExportPlan> plan = exporter.planDocument(path);
    if (!plan)
        return -1;
    bool ended = false, succeeded = false;
    qint64 peak = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, ownTreeKilobytes()); });
    sampler.start(50);
    (new ExportProgressDialog(&window))->runInBackground(std::move(*plan), [&](const ExportResult &result) {
        ended = true;
        succeeded = result.succeeded();
    });
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return succeeded ? peak : -1;
}

} // namespace

int main(int argc, char **argv)
{
    // As the application does.
    ProcessHeap::useLargePages();
    if (argc == 3 || argc == 4)
        PDFLaunchRendering::start(QFile::decodeName(argv[1]));
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: pdforvel-find IN WORD [OUT.pdf]\n");
        return 2;
    }
    PDFSource::setPreparesRenderingOnOpening(true);
    const QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("find.defaults")));
    auto master = PDFDocument::makeWithURL<OVPDFDocument>(QString::fromLocal8Bit(argv[1]));
    if (!master) {
        std::fprintf(stderr, "pdforvel-find: %s does not open\n", argv[1]);
        return 1;
    }
    auto document = std::make_unique<PDFOrvelDocument>(defaults);
    document->setMasterPDFDocument(std::move(master));
    DocumentWindow window(std::move(document), QString());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!showSettled(window, "pdforvel-find"))
        return 1;
    const qint64 opened = argc == 4 ? settledKilobytes() : 0;

    const TurnProbe probe;
    window.doFind(QString::fromLocal8Bit(argv[2]));
    while (window.find().isFinding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    std::printf("matches %lld stall %.1f busy %.1f\n", static_cast<long long>(window.find().results().size()),
                probe.longestStall(), probe.busiestTurn());
    if (argc == 3)
        return 0;

    const qint64 found = settledKilobytes();
    const qint64 exporting = exportedPeak(window, QFile::decodeName(argv[3]));
    if (exporting < 0) {
        std::fprintf(stderr, "pdforvel-find: the export to %s failed\n", argv[3]);
        return 1;
    }
    const qint64 exported = settledKilobytes();
    std::printf("opened %lld found %lld exporting %lld exported %lld\n", static_cast<long long>(opened),
                static_cast<long long>(found), static_cast<long long>(std::max(exporting, exported)),
                static_cast<long long>(exported));
    return 0;
}
