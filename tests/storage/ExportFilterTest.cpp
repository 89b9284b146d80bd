#include "ExportTestDocument.h"
#include "document/DocumentSettingsContext.h"

#include "document/PDFOrvelDocumentSettings.h"
#include "storage/export/ExportFilterList.h"
#include "storage/export/PDFExporter.h"

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ExportFilterList, ListsTheFiltersOfBothFoldersAndLeavesOutHiddenAndUnsafeOnes)
{
    QTemporaryDir dir;
    const QString system = dir.filePath("system"), user = dir.filePath("user");
    writeText(system + "/b.gsfilter", "Name=Gray\nOptions=-sColorConversionStrategy=Gray\n");
    writeText(system + "/a.gsfilter", "# no name line: the file's name\nOptions=-dPDFSETTINGS=/ebook\n");
    writeText(user + "/deep/Small.gsfilter", "Name=Small\nOptions=-dPDFSETTINGS=/screen -dFastWebView=true\n");
    writeText(user + "/.hidden.gsfilter", "Name=Hidden\n");
    writeText(user + "/.hidden/inside.gsfilter", "Name=Inside\n");
    for (const QByteArray &unsafe : QList<QByteArray>{"-sOutputFile=/tmp/elsewhere.pdf", "-dNOSAFER", "-sDEVICE=png16m",
                                     "-c quit", "-dDELAYSAFER", "input.pdf"})
        writeText(user + "/unsafe " + unsafe.left(8).replace('/', '_') + ".gsfilter", "Options=" + unsafe + "\n");
    const ExportFilterList list = ExportFilterList::read(system, user);
    QStringList systemNames, userNames;
    for (const ExportFilter &filter : list.systemFilters)
        systemNames.append(filter.name());
    for (const ExportFilter &filter : list.userFilters)
        userNames.append(filter.name());
    EXPECT_EQ(systemNames, (QStringList{"a", "Gray"}));
    EXPECT_EQ(userNames, QStringList{"Small"});
    EXPECT_EQ(list.userFilters.value(0).options(), (QStringList{"-dPDFSETTINGS=/screen", "-dFastWebView=true"}));
}

TEST(ExportFilterList, MissingFoldersGiveNoFilters)
{
    const ExportFilterList list = ExportFilterList::read("/nonexistent/system", "/nonexistent/user");
    EXPECT_TRUE(list.systemFilters.isEmpty());
    EXPECT_TRUE(list.userFilters.isEmpty());
}

TEST(ExportFilterRun, AFilteredExportKeepsItsPagesPasswordsAndCreator)
{
    ExportTestDocument test(2);
    test.held.settings().settings().masterPassword = QStringLiteral("owner");
    test.held.settings().settings().disallowsPrinting = true;
    writeText(test.settingsDir.filePath("gray.gsfilter"), "Name=Gray\nOptions=-sColorConversionStrategy=Gray "
                                                          "-dProcessColorModel=/DeviceGray\n");
    const std::optional<ExportFilter> filter = ExportFilter::load(test.settingsDir.filePath("gray.gsfilter"));
    ASSERT_TRUE(filter);
    PDFExporter exporter(test.held.settings(), test.master());
    exporter.setFilter(filter);
    const ExportResult result = run(exporter.planDocument(test.path("out.pdf")));
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    EXPECT_EQ(test.writtenNames(), QStringList{"out.pdf"});
    const QByteArray written = readFile(test.path("out.pdf"));
    EXPECT_EQ(pageCountOf(written), 2);
    EXPECT_TRUE(ExternalPDFTools::text(written).contains("Page 2"));
    const QString encryption =
        ExternalPDFTools::run("qpdf", {"--show-encryption", "%in"}, written).output;
    EXPECT_TRUE(encryption.contains("print high resolution: not allowed")) << encryption.toStdString();
    const QString info = ExternalPDFTools::run("pdfinfo", {"%in"}, written).output;
    EXPECT_TRUE(info.contains("PDFOrvel")) << info.toStdString();
}

TEST(ExportFilterRun, AFilterThatFailsLeavesNoFile)
{
    ExportTestDocument test(1);
    writeText(test.settingsDir.filePath("bad.gsfilter"), "Name=Bad\nOptions=-dPDFSETTINGS=/no-such-setting\n");
    PDFExporter exporter(test.held.settings(), test.master());
    exporter.setFilter(ExportFilter::load(test.settingsDir.filePath("bad.gsfilter")));
    const ExportResult result = run(exporter.planDocument(test.path("out.pdf")));
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.errorMessage.isEmpty());
    EXPECT_TRUE(QDir(test.out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
