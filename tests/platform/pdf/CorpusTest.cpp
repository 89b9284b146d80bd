#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/CorpusManifest.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using CorpusManifest::Entry;

// Whether anything darker than light grey is drawn.
bool hasInk(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 192)
                return true;
    }
    return false;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CorpusFileTest : public ::testing::TestWithParam<Entry>
{
};

// Every real-world file opens (or, damaged beyond repair, fails with a
// message), has the pages the manifest counts, draws its first page as
// another reader does, and writes a file that opens again with as many pages.
TEST_P(CorpusFileTest, OpensDrawsAndWritesBack)
{
    const Entry &entry = GetParam();
    const QString path = TestEnvironment::corpusFile(entry.file);
    QString error;
    auto document = PDFDocument::makeWithURL(path, &error);
    if (!document) {
        EXPECT_TRUE(entry.damaged()) << error.toStdString();
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    if (document->isLocked()) {
        ASSERT_TRUE(document->unlockWithPassword(entry.password));
    }
    bool numeric = false;
    const int pages = entry.pages.toInt(&numeric);
    if (numeric) {
        EXPECT_EQ(document->pageCount(), pages);
    }
    if (document->pageCount() == 0)
        return;

    const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Crop, 36);
    ASSERT_FALSE(image.isNull());
    // pdftoppm is no judge of a damaged file (it hangs on some), nor of a
    // password it does not normalise.
    const QImage reference =
        entry.damaged() ? QImage() : ExternalPDFTools::renderCropBox(contents(path), 1, 36, entry.password);
    if (!reference.isNull()) {
        // A page without a size (its object missing) pdftoppm draws as one
        // pixel; the kit gives it a default size.
        if (reference.width() > 1 && reference.height() > 1) {
            EXPECT_LE(std::abs(image.width() - reference.width()), 1) << reference.width();
            EXPECT_LE(std::abs(image.height() - reference.height()), 1) << reference.height();
        }
        EXPECT_EQ(hasInk(image), hasInk(reference));
    }

    const QByteArray written = document->dataRepresentationWithOptions({}, &error);
    ASSERT_FALSE(written.isEmpty()) << error.toStdString();
    auto reopened = PDFDocument::makeWithData(written, &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    EXPECT_EQ(reopened->pageCount(), document->pageCount());
    EXPECT_EQ(reopened->pageAtIndex(0)->boundsForBox(PDFDisplayBox::Crop),
              document->pageAtIndex(0)->boundsForBox(PDFDisplayBox::Crop));
    EXPECT_EQ(reopened->pageAtIndex(0)->rotation(), document->pageAtIndex(0)->rotation());
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFileTest, ::testing::ValuesIn(CorpusManifest::entries()),
                         [](const ::testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });

} // namespace
