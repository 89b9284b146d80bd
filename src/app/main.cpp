#include "app/ApplicationExit.h"
#include "app/FontConfigurationPreload.h"
#include "app/ImageFormatsPreload.h"
#include "app/PDFOrvelApp.h"
#include "app/ScriptEntry.h"
#include "app/ScriptInstanceServer.h"
#include "platform/core/NativePath.h"
#include "platform/core/ProcessHeap.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFSource.h"
#include "platform/services/CrashHandler.h"

#include <QCommandLineParser>

#include <sys/stat.h>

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

// The first argument naming a file: the document shown first when it opens.
// An option's value taken for a file costs nothing but an unused start.
std::optional<QString> firstFileArgument(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        struct stat info = {};
        if (argv[i][0] != '-' && ::stat(argv[i], &info) == 0 && S_ISREG(info.st_mode))
            return NativePath::fromBytes(argv[i]);
    }
    return std::nullopt;
}

// The arguments left once Qt took its own, file names with the bytes they
// were given in, which QCoreApplication::arguments() does not keep.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(NativePath::fromBytes(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    // An answer to --help or --version writes no file, not even the folder
    // of crash reports.
    if (!needsNoWindows(argc, argv))
        CrashHandler::install(CrashHandler::reportFolder(), QByteArrayLiteral(PDFORVEL_VERSION));
    ProcessHeap::useLargePages();
    const std::optional<ScriptEntry::Request> script = ScriptEntry::requestFromArguments(argc, argv);
    if (script || needsNoWindows(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        if (const std::optional<QString> file = firstFileArgument(argc, argv))
            PDFLaunchRendering::start(*file);
        // For the window's first text, after the render process is forked,
        // which wants a single thread. Not where no window shows: there
        // fontconfig, set up on two threads at once, may print an error of
        // its own among the script's output.
        FontConfigurationPreload::start();
    }
    PDFOrvelApp app(argc, argv);
    PDFOrvelApp::setApplicationVersion(QStringLiteral(PDFORVEL_VERSION));
    if (script)
        ScriptEntry::run(app, *script);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("PDFOrvel Pro, a PDF editor"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Documents to open."),
                                 QStringLiteral("[FILE…]"));
    parser.addOption({QStringLiteral("script"), QStringLiteral("Runs the script FILE.js with the arguments after it."),
                      QStringLiteral("FILE.js")});
    parser.process(argumentsOf(argc, argv));
    CrashHandler::reportExits();
    // Past every way out that runs the destructors, which a thread still
    // reading would outlive.
    FontConfigurationPreload::startFontList();
    ImageFormatsPreload::start();

    // Every document opened is shown: its drawing starts while it is read.
    PDFSource::setPreparesRenderingOnOpening(true);
    ScriptInstanceServer scripts(app.documentController());
    scripts.listen();
    exitWithoutJoiningWorkers(app.run(parser.positionalArguments()));
}
