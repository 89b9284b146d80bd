// pdforvel-find: opens a PDF in a document window and finds a word through
// it to the end of the find, for compare-find.sh to set against pdftotext
// piped into grep as whole processes.
//
//   pdforvel-find IN WORD    prints "matches N stall MS busy MS"
//
// stall is the longest time the window's main thread went without turning
// its event loop while finding, once the window settled; busy the most
// processor time the main thread spent between two turns, the part of a
// stall the process itself causes (the rest is the machine giving the
// thread no processor).
// Exits with 0 on success, 1 with a message when the file does not open,
// 2 on a wrong command line.

#include "app/DocumentFind.h"
#include "app/DocumentWindow.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"

#include "TurnProbe.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pdforvel-find IN WORD\n");
        return 2;
    }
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
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The window lets its lists fill and its first pages draw, as in the
    // in-process benchmark: the stall measured is the find's, not the
    // opening's. On a busy machine the first page may take longer than the
    // second waited, and the lists would then fill while finding. The time
    // of the whole process includes the wait.
    if (!QTest::qWaitFor([&window] { return window.areListsFilled(); }, 60000)) {
        std::fprintf(stderr, "pdforvel-find: the window's lists did not fill within a minute\n");
        return 1;
    }
    QTest::qWait(1000);

    const TurnProbe probe;
    window.doFind(QString::fromLocal8Bit(argv[2]));
    while (window.find().isFinding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    std::printf("matches %lld stall %.1f busy %.1f\n", static_cast<long long>(window.find().results().size()),
                probe.longestStall(), probe.busiestTurn());
    return 0;
}
