// pdforvel-zoom-steps: opens a PDF in a document window, chooses View >
// Actual Size, then View > Zoom In step by step until the command is
// disabled, as a user does.
//
//   pdforvel-zoom-steps IN
//
// Prints one line per step, "step N scale S answered MS stall MS": the
// time from the command to the first turn of the event loop after the view
// has painted at the new scale, which is when the window answers the next
// key, and the longest the window's main thread went without turning its
// event loop from the command until 0.7 s after it, while the step's
// renderings and the annotations' appearances arrive.
// Exits with 0 on success, 1 with a message when the file does not open or
// the view does not paint, 2 on a wrong command line.

#include "app/DocumentWindow.h"
#include "app/MenuAction.h"
#include "app/MenuBarBuilder.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFSource.h"
#include "platform/ui/PDFView.h"

#include "SettledWindow.h"
#include "TurnProbe.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Quits loop at the first turn after the watched widget painted.
class PaintThenTurn : public QObject
{
public:
    explicit PaintThenTurn(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

} // namespace

int main(int argc, char **argv)
{
    ProcessHeap::useLargePages();
    if (argc == 2)
        PDFLaunchRendering::start(QFile::decodeName(argv[1]));
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pdforvel-zoom-steps IN\n");
        return 2;
    }
    PDFSource::setPreparesRenderingOnOpening(true);
    const QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("zoom.defaults")));
    auto master = PDFDocument::makeWithURL<OVPDFDocument>(QFile::decodeName(argv[1]));
    if (!master) {
        std::fprintf(stderr, "pdforvel-zoom-steps: %s does not open\n", argv[1]);
        return 1;
    }
    auto document = std::make_unique<PDFOrvelDocument>(defaults);
    document->setMasterPDFDocument(std::move(master));
    DocumentWindow window(std::move(document), QString());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!showSettled(window, "pdforvel-zoom-steps"))
        return 1;
    QAction *actualSize = window.menus()->action(QString::fromLatin1(MenuAction::actualSize));
    QAction *zoomIn = window.menus()->action(QString::fromLatin1(MenuAction::zoomIn));
    if (!actualSize || !zoomIn) {
        std::fprintf(stderr, "pdforvel-zoom-steps: the View menu has no zoom commands\n");
        return 1;
    }
    actualSize->trigger();
    QTest::qWait(1000);
    QWidget *viewport = window.pdfView()->viewport();
    for (int step = 1; step <= 20; ++step) {
        const double before = window.pdfView()->scaleFactor();
        if (!zoomIn->isEnabled())
            break;
        const TurnProbe probe;
        QEventLoop painted;
        PaintThenTurn watch(painted);
        viewport->installEventFilter(&watch);
        QTimer::singleShot(5000, &painted, [&painted] { painted.exit(1); });
        QElapsedTimer clock;
        clock.start();
        zoomIn->trigger();
        const bool timedOut = painted.exec() != 0;
        const double answered = double(clock.nsecsElapsed()) / 1e6;
        viewport->removeEventFilter(&watch);
        if (timedOut) {
            std::fprintf(stderr, "pdforvel-zoom-steps: the view did not paint within 5 s of step %d\n", step);
            return 1;
        }
        if (window.pdfView()->scaleFactor() <= before)
            break;
        // What the step asked for arrives before the next, as a user looks.
        QTest::qWait(700);
        std::printf("step %d scale %.2f answered %.1f stall %.1f\n", step, window.pdfView()->scaleFactor(), answered,
                    probe.longestStall());
        std::fflush(stdout);
    }
    return 0;
}
