#include "ExportTestDocument.h"

#include "storage/export/PDFExporter.h"

namespace {

QByteArray corpusFile(const QString &name)
{
    return readFile(QStringLiteral(PDFORVEL_CORPUS_DIR "/") + name);
}

// The text alone, without what pdftotext says of a damaged original.
QString pagesText(const QByteArray &pdf, int first = 1, int last = 0)
{
    return ExternalPDFTools::run("pdftotext",
                                 {"-q", "-f", QString::number(first), "-l", QString::number(last), "%in", "-"}, pdf)
        .output;
}

// Real files go out whole, and chosen pages go out with the text they had.
TEST(ExportCorpus, RealFilesExportToSoundFilesWithTheirPagesAndText)
{
    for (const QString &name : QStringList{"latex-pdftex-outline.pdf", "distiller7-word-53-pages-outlines.pdf",
                                "acrobat-outlines-page-labels.pdf", "cairo-drawing.pdf",
                                "context-luametatex-page-labels.pdf", "arabic-rtl-rotated-pages.pdf"}) {
        const QByteArray original = corpusFile(name);
        ASSERT_FALSE(original.isEmpty()) << name.toStdString();
        ExportTestDocument test(original);
        const int pages = test.master().pageCount();
        const PDFExporter exporter(test.document, test.master());
        ASSERT_TRUE(run(exporter.planDocument(test.path("whole.pdf"))).succeeded()) << name.toStdString();
        const QByteArray whole = readFile(test.path("whole.pdf"));
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(whole).exitCode, 0) << name.toStdString();
        EXPECT_EQ(pageCountOf(whole), pages) << name.toStdString();
        EXPECT_EQ(pagesText(whole), pagesText(original)) << name.toStdString();

        const int last = std::min(pages, 3);
        QList<int> indexes;
        for (int index = 1; index < last; ++index)
            indexes.append(index);
        if (indexes.isEmpty())
            continue;
        ASSERT_TRUE(run(exporter.planPages(indexes, test.path("pages.pdf"))).succeeded()) << name.toStdString();
        const QByteArray chosen = readFile(test.path("pages.pdf"));
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(chosen).exitCode, 0) << name.toStdString();
        EXPECT_EQ(pagesText(chosen, 1, last - 1), pagesText(original, 2, last)) << name.toStdString();
    }
}

} // namespace
