// pdforvel-kit: the PDF kit as a command-line tool, so that the benchmarks
// can time it as a whole process against the tools a user would otherwise
// run, each doing the same work to the same output:
//
//   pdforvel-kit write IN OUT                 as  qpdf IN OUT
//   pdforvel-kit draw IN PAGE DPI OUT.png     as  pdftoppm -f PAGE -l PAGE -r DPI -cropbox -png -singlefile
//   pdforvel-kit draw IN PAGE DPI OUT.ppm     as  pdftoppm -f PAGE -l PAGE -r DPI -cropbox -singlefile
//     (the picture's format follows OUT's suffix)
//   pdforvel-kit text IN OUT.txt              as  pdftotext IN OUT.txt
//   pdforvel-kit overlay IN OVERLAY OUT       as  qpdf IN --overlay OVERLAY --to=1-z --from= --repeat=1 -- OUT
//   pdforvel-kit watermark IN WATERMARK OUT   as  qpdf IN --overlay WATERMARK --repeat=1 -- OUT
//     (the first page of WATERMARK as a document's PDF watermark over every
//     page, fitted and centred, written through the editor's page layers)
//
// Exits with 0 on success, 1 with a message when the work fails, 2 on a
// wrong command line.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "OverlaidDocument.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-kit: %s\n", qPrintable(message));
    return 1;
}

std::unique_ptr<PDFDocument> open(const QString &path, QString &error)
{
    auto document = PDFDocument::makeWithURL(path, &error);
    if (document && document->isLocked()) {
        error = QStringLiteral("%1 needs a password").arg(path);
        return nullptr;
    }
    return document;
}

int writeDocument(const QStringList &arguments)
{
    QString error;
    auto document = open(arguments[0], error);
    if (!document || !document->writeToFile(arguments[1], {}, &error))
        return fail(error);
    return 0;
}

int drawPage(const QStringList &arguments)
{
    PDFSource::setPreparesRenderingOnOpening(true);
    QString error;
    auto document = open(arguments[0], error);
    if (!document)
        return fail(error);
    bool pageIsNumber = false, dpiIsNumber = false;
    const int page = arguments[1].toInt(&pageIsNumber);
    const double dpi = arguments[2].toDouble(&dpiIsNumber);
    if (!pageIsNumber || !dpiIsNumber || page < 1 || page > document->pageCount() || dpi <= 0)
        return fail(QStringLiteral("no page %1 to draw at %2 dpi").arg(arguments[1], arguments[2]));
    const QImage image = document->pageAtIndex(page - 1)->imageForBox(PDFDisplayBox::Crop, dpi);
    // Drawn on white: an RGB picture, as pdftoppm writes.
    if (image.isNull() || !image.convertToFormat(QImage::Format_RGB32).save(arguments[3]))
        return fail(QStringLiteral("cannot write %1").arg(arguments[3]));
    return 0;
}

// Page after page, each ended by a form feed, in UTF-8.
int writeText(const QStringList &arguments)
{
    QString error;
    auto document = open(arguments[0], error);
    if (!document)
        return fail(error);
    QFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    for (int index = 0; index < document->pageCount(); ++index) {
        if (out.write(document->pageAtIndex(index)->string().toUtf8()) < 0 || !out.putChar('\f'))
            return fail(out.errorString());
    }
    return 0;
}

int writeOverlaid(const QStringList &arguments)
{
    QFile overlayFile(arguments[1]);
    if (!overlayFile.open(QIODevice::ReadOnly))
        return fail(overlayFile.errorString());
    OverlaidDocument document(PDFSource::fromData(overlayFile.readAll()));
    QString error;
    if (!document.loadFile(arguments[0], &error) || !document.writeToFile(arguments[2], {}, &error))
        return fail(error);
    return 0;
}

int writeWatermarked(const QStringList &arguments)
{
    QFile watermarkFile(arguments[1]);
    if (!watermarkFile.open(QIODevice::ReadOnly))
        return fail(watermarkFile.errorString());
    // No settings of the user's: plain white paper, no objects or marks.
    const QTemporaryDir settingsFolder;
    const UserDefaults defaults(settingsFolder.filePath(QStringLiteral("defaults")));
    PDFOrvelDocument document(defaults);
    QString error;
    if (!document.masterPDFDocument().loadFile(arguments[0], &error))
        return fail(error);
    auto watermark = std::make_shared<OVWatermark>(QStringLiteral("watermark"),
                                                   OVWatermarkSource::pdf(watermarkFile.readAll()), arguments[1],
                                                   nullptr);
    watermark->setSizingMode(OVWatermarkSizingMode::FitProportionally);
    watermark->setAlignment(OVWatermarkAlignment::Center);
    watermark->setDrawOrder(OVWatermarkDrawOrder::OverContent);
    document.addWatermark(watermark);
    if (!document.masterPDFDocument().writeToFile(arguments[2], {}, &error))
        return fail(error);
    return 0;
}

struct Command {
    int argumentCount;
    std::function<int(const QStringList &)> run;
};

} // namespace

int main(int argc, char **argv)
{
    // As the application does.
    ProcessHeap::useLargePages();
    // As the application does for the file it shows: the page's render
    // process is forked while this one is still single-threaded, with its
    // libraries loaded already, and reads the file while qpdf does.
    if (argc > 2 && std::strcmp(argv[1], "draw") == 0)
        PDFLaunchRendering::start(QFile::decodeName(argv[2]));
    // Watermarks are laid out with fonts and painters: that needs the GUI
    // application, which the other commands do without.
    const bool paints = argc > 1 && std::strcmp(argv[1], "watermark") == 0;
    if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application = paints
                                                               ? std::make_unique<QGuiApplication>(argc, argv)
                                                               : std::make_unique<QCoreApplication>(argc, argv);
    // qpdf reads reals with the C library, which must not follow the locale.
    std::setlocale(LC_NUMERIC, "C");
    const std::map<QString, Command> commands{
        {QStringLiteral("write"), {2, writeDocument}},
        {QStringLiteral("draw"), {4, drawPage}},
        {QStringLiteral("text"), {2, writeText}},
        {QStringLiteral("overlay"), {3, writeOverlaid}},
        {QStringLiteral("watermark"), {3, writeWatermarked}},
    };
    const QStringList arguments = application->arguments().mid(1);
    const auto command = commands.find(arguments.value(0));
    if (command == commands.end() || arguments.size() != command->second.argumentCount + 1) {
        std::fprintf(stderr, "usage: pdforvel-kit write IN OUT | draw IN PAGE DPI OUT.png|OUT.ppm | text IN OUT.txt | "
                             "overlay IN OVERLAY OUT | watermark IN WATERMARK OUT\n");
        return 2;
    }
    return command->second.run(arguments.mid(1));
}
