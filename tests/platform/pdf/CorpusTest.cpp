#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Entry {
    QString file;
    QString password;
    QString pages;
    QString check; // what qpdf --check said of the file
};

QList<Entry> manifest()
{
    QFile file(TestEnvironment::corpusFile(QStringLiteral("MANIFEST.tsv")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(QLatin1Char('\t'));
    QList<Entry> entries;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        auto field = [&](const char *name) { return fields.value(header.indexOf(QLatin1String(name))); };
        entries.append({field("file"), field("password"), field("pages"), field("qpdf_check")});
    }
    return entries;
}

// Every real-world file opens (or, damaged beyond repair, fails with a
// message), has the pages the manifest counts, draws its first page, and
// writes a file that opens again with as many pages.
TEST(Corpus, EveryFileOpensDrawsAndWritesBack)
{
    const QList<Entry> entries = manifest();
    ASSERT_FALSE(entries.isEmpty());
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.file.toStdString());
        QString error;
        auto document = PDFDocument::makeWithURL(TestEnvironment::corpusFile(entry.file), &error);
        const bool damaged = entry.file.startsWith(QLatin1String("damaged-")) ||
                             entry.file.startsWith(QLatin1String("fuzz-")) ||
                             entry.check.startsWith(QLatin1String("errors"));
        if (!document) {
            EXPECT_TRUE(damaged) << error.toStdString();
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        if (document->isLocked())
            ASSERT_TRUE(document->unlockWithPassword(entry.password));
        bool numeric = false;
        const int pages = entry.pages.toInt(&numeric);
        if (numeric)
            EXPECT_EQ(document->pageCount(), pages);
        if (document->pageCount() == 0)
            continue;
        const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Crop, 36);
        EXPECT_FALSE(image.isNull());

        const QByteArray written = document->dataRepresentationWithOptions({}, &error);
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        auto reopened = PDFDocument::makeWithData(written, &error);
        ASSERT_TRUE(reopened) << error.toStdString();
        EXPECT_EQ(reopened->pageCount(), document->pageCount());
        EXPECT_EQ(reopened->pageAtIndex(0)->boundsForBox(PDFDisplayBox::Crop),
                  document->pageAtIndex(0)->boundsForBox(PDFDisplayBox::Crop));
        EXPECT_EQ(reopened->pageAtIndex(0)->rotation(), document->pageAtIndex(0)->rotation());
    }
}

} // namespace
