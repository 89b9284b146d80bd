#include "app/ApplicationExit.h"
#include "app/DocumentOpener.h"
#include "app/DocumentWindow.h"
#include "app/StartWindow.h"
#include "platform/pdf/PDFSource.h"

#include <QApplication>
#include <QCommandLineParser>

#include <clocale>

namespace {

// Answering --version or --help needs no display: run those on the offscreen
// platform so they work over ssh and in scripts.
bool needsNoWindows(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version" || arg == "-v" || arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (needsNoWindows(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt has set every category of the C library's locale from the
    // environment; numbers must not follow it: qpdf reads reals with atof,
    // and "595.5" would read as 595 where the decimal separator is ",".
    std::setlocale(LC_NUMERIC, "C");
    // The name is what --version and window titles show; the organisation
    // names the settings folder, ~/.config/PDFOrvel.
    QApplication::setApplicationName(QStringLiteral("PDFOrvel Pro"));
    QApplication::setOrganizationName(QStringLiteral("PDFOrvel"));
    QApplication::setApplicationVersion(QStringLiteral(PDFORVEL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("PDFOrvel Pro, a PDF editor"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Documents to open."),
                                 QStringLiteral("[FILE…]"));
    parser.process(app);

    // Every document opened is shown: its drawing starts while it is read.
    PDFSource::setPreparesRenderingOnOpening(true);
    DocumentOpener opener;
    // Files named on the command line open in their windows; the start
    // window shows when none is given or none of them opens.
    if (!opener.openFiles(parser.positionalArguments()).isEmpty())
        exitWithoutJoiningWorkers(app.exec());
    auto *start = new StartWindow;
    start->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(start, &StartWindow::openRequested, &opener, [&opener, start] {
        if (!opener.chooseAndOpen(start).isEmpty())
            start->close();
    });
    start->show();
    exitWithoutJoiningWorkers(app.exec());
}
