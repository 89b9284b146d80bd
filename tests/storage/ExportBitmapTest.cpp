/*
 * Exports small generated documents through BitmapExporter and checks the files on disk: names,
 * pixel size per format and resolution, paper colour or transparency, removal after a cancel, and
 * pages changed by an export filter. Each test builds an ExportTestDocument, gives its settings
 * and master to an exporter, sets the options and then calls exportPages with an ExportProgress.
 * The progress callback is also where a test cancels the run. Written images are mostly judged by
 * reading them back, not just by the returned ExportResult.
 */
#include "ExportTestDocument.h"
#include "document/DocumentSettingsContext.h"

#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "storage/export/BitmapExporter.h"
#include "storage/export/ExportFilter.h"

#include <QImageReader>
#include <QtEndian>

namespace {

// The pixel size a file says it has, read from its header: Qt reads every
// format but JPEG 2000, whose size is in its image header box.
QSize sizeInFile(const QString &path)
{
    if (!path.endsWith(".jp2"))
        return QImageReader(path).size();
    const QByteArray data = readFile(path);
    // After the four tag bytes come height and width, four bytes each, hence the 12 bytes needed.
    // For a 400 by 200 page, 200 stands at header + 4 and 400 at header + 8. Without a complete
    // header the invalid size returned matches no expected one.
    const qsizetype header = data.indexOf("ihdr");
    if (header < 0 || data.size() < header + 12)
        return {};
    const auto word = [&](qsizetype at) { return int(qFromBigEndian<quint32>(data.constData() + at)); };
    return QSize(word(header + 8), word(header + 4));
}

TEST(ExportBitmaps, EveryFormatWritesEachPageAtTheAskedResolution)
{
    ExportTestDocument test(PDFFixtures::textPDF(2, QSizeF(400, 200)));
    for (int index = 0; index <= 5; ++index) {
        // Every index from 0 to 5 must name a format, as the result is dereferenced at once.
        const PDFBitmapFormat format = *bitmapFormatFromIndex(index);
        const QString extension = extensionForBitmapFormat(format);
        for (const unsigned dpi : {72u, 144u}) {
            BitmapExporter exporter(test.held.settings(), test.master());
            exporter.setFormat(format);
            exporter.setDotsPerInch(dpi);
            ExportProgress progress;
            // The name ends in .tif for every format, yet the files must carry the format's own
            // extension: "Chapter 72.tif" becomes "Chapter 72 1.png" for the first PNG page. The
            // resolution in the name keeps the two runs apart.
            const QString chosen = test.path(QStringLiteral("Chapter %1.tif").arg(dpi));
            const ExportResult result = exporter.exportPages(chosen, progress);
            ASSERT_TRUE(result.succeeded()) << extension.toStdString() << result.errorMessage.toStdString();
            ASSERT_EQ(result.writtenFiles.size(), 2);
            for (int page = 1; page <= 2; ++page) {
                const QString path = test.path(QStringLiteral("Chapter %1 %2.%3").arg(dpi).arg(page).arg(extension));
                EXPECT_EQ(result.writtenFiles.value(page - 1), path);
                const QImage image(path);
                // Qt may lack a JPEG 2000 reader, so a jp2 file need not load here; its size is
                // still checked from the header.
                EXPECT_TRUE(extension == "jp2" || !image.isNull()) << path.toStdString();
                // One point is one pixel at 72 dpi. The division is in whole numbers, so 144 gives
                // 2 and 800 by 400; a resolution that is no multiple of 72 would need another
                // formula.
                EXPECT_EQ(sizeInFile(path), QSize(400, 200) * (dpi / 72)) << path.toStdString();
            }
        }
    }
}

TEST(ExportBitmaps, TheTransparentBackgroundLeavesOutThePaperForOneExportOnly)
{
    ExportTestDocument test(PDFFixtures::textPDF(1, QSizeF(400, 200)));
    // Yellow can be told from both white and transparent pixels.
    test.held.settings().settings().paperColor = QColor(255, 255, 0);
    // Exports one page and returns a pixel near its corner. The page file is found by dropping
    // ".png" from the name and adding " 1.png". ARGB32 gives an image without alpha an opaque one,
    // so the result can be compared with qRgb, whose alpha is 255.
    const auto cornerAfterExport = [&](bool transparent, const QString &name) {
        BitmapExporter exporter(test.held.settings(), test.master());
        exporter.setFormat(PDFBitmapFormat::PNG);
        exporter.setTransparentBackground(transparent);
        ExportProgress progress;
        EXPECT_TRUE(exporter.exportPages(test.path(name), progress).succeeded());
        // As the pages see the document when they draw.
        const PDFOrvelDocumentServices &services = *test.master().delegate();
        // The exporter is still alive here, so exportPages itself must have reset these flags, not
        // the exporter's destructor.
        EXPECT_FALSE(services.exportingBitmaps());
        EXPECT_FALSE(services.exportBitmapTransparentBackground());
        EXPECT_FALSE(services.renderTargetIsExternal());
        // Bottom right: nothing is drawn there.
        return QImage(test.path(name).chopped(4) + " 1.png").convertToFormat(QImage::Format_ARGB32).pixel(395, 195);
    };
    EXPECT_EQ(qAlpha(cornerAfterExport(true, "clear.png")), 0);
    EXPECT_EQ(cornerAfterExport(false, "paper.png"), qRgb(255, 255, 0));
}

TEST(ExportBitmaps, ACancelledExportRemovesItsFiles)
{
    ExportTestDocument test(PDFFixtures::textPDF(4, QSizeF(100, 100)));
    BitmapExporter exporter(test.held.settings(), test.master());
    exporter.setFormat(PDFBitmapFormat::PNG);
    // The callback needs the progress object it is being passed to, so it reaches it through a
    // pointer set once that object exists.
    ExportProgress *self = nullptr;
    ExportProgress progress([&](const QString &, const QString &, int done, int) {
        // Stops part way through the four pages, so that files already written have to go as well.
        if (done == 2)
            self->cancel();
    });
    self = &progress;
    const ExportResult result = exporter.exportPages(test.path("Chapter.png"), progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(test.writtenNames().isEmpty());
}

TEST(ExportBitmaps, AFilterChangesThePagesBeforeTheyBecomeBitmaps)
{
    ExportTestDocument test(PDFFixtures::textPDF(2, QSizeF(400, 200)));
    test.held.settings().settings().paperColor = QColor(255, 255, 0);
    // The file passed through the filter is read back: passwords must not lock it.
    test.held.settings().settings().userPassword = QStringLiteral("secret");
    QFile gray(test.settingsDir.filePath("gray.gsfilter"));
    ASSERT_TRUE(gray.open(QIODevice::WriteOnly));
    gray.write("Name=Gray\nOptions=-sColorConversionStrategy=Gray -dProcessColorModel=/DeviceGray\n");
    // Closing flushes the text to disk before load opens the file by name.
    gray.close();
    const std::optional<ExportFilter> filter = ExportFilter::load(gray.fileName());
    ASSERT_TRUE(filter);

    BitmapExporter exporter(test.held.settings(), test.master());
    exporter.setFormat(PDFBitmapFormat::PNG);
    exporter.setDotsPerInch(144);
    exporter.setFilter(filter);
    ExportProgress progress;
    const ExportResult result = exporter.exportPages(test.path("Gray.png"), progress);
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    EXPECT_EQ(test.writtenNames(), (QStringList{"Gray 1.png", "Gray 2.png"}));
    for (const QString &name : test.writtenNames()) {
        const QImage image(test.path(name));
        EXPECT_EQ(image.size(), QSize(800, 400));
        // At 144 dpi this is the same spot as 395, 195 at 72 dpi, where only paper shows.
        const QRgb corner = image.pixel(790, 390);
        // Yellow has unequal channels, so equal ones prove the conversion to gray. With the common
        // weights 0.30 and 0.59 for red and green it comes to about 227, while lost paper would
        // read 255.
        EXPECT_EQ(qRed(corner), qGreen(corner)) << name.toStdString();
        EXPECT_EQ(qGreen(corner), qBlue(corner)) << name.toStdString();
        EXPECT_LT(qRed(corner), 255) << "the yellow paper is gone, not drawn white";
    }

    // Cancelled while the filter runs: nothing more is written.
    ExportProgress *self = nullptr;
    bool toldWhileFiltering = false;
    ExportProgress cancelling([&](const QString &, const QString &detail, int, int) {
        // The detail text is the only sign that the filter stage has been reached.
        if (detail.contains("filter")) {
            toldWhileFiltering = true;
            self->cancel();
        }
    });
    self = &cancelling;
    const ExportResult cancelled = exporter.exportPages(test.path("Stopped.png"), cancelling);
    // Ghostscript may finish before the first report, which the machine's load decides.
    EXPECT_TRUE(cancelled.cancelled || !toldWhileFiltering);
    // The two Gray files from the first export remain either way: a cancelled run adds none, a
    // finished one adds two more.
    EXPECT_EQ(test.writtenNames().size(), cancelled.cancelled ? 2 : 4);
}

} // namespace
