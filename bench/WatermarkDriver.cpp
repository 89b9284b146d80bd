// pdforvel-watermark: a document's PDF watermark as a command-line tool, so
// that the benchmarks can time it as a whole process against qpdf:
//
//   pdforvel-watermark IN WATERMARK OUT   as  qpdf IN --overlay WATERMARK --repeat=1 -- OUT
//
// The first page of WATERMARK goes over every page, fitted and centred,
// written through the editor's page layers. Exits with 0 on success, 1 with a
// message when the work fails, 2 on a wrong command line.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <memory>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-watermark: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // As the application does.
    ProcessHeap::useLargePages();
    // Watermarks are laid out with fonts and painters.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // qpdf reads reals with the C library, which must not follow the locale.
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: pdforvel-watermark IN WATERMARK OUT\n");
        return 2;
    }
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
