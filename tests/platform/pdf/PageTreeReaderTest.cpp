#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageGeometry.h"
#include "platform/pdf/PDFSource.h"
#include "support/CorpusManifest.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

constexpr PDFDisplayBox kBoxes[] = {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                    PDFDisplayBox::Trim, PDFDisplayBox::Art};

// Three pages in two branches; the root passes on a media box (an object of
// its own) and a rotation, the first branch a crop box; the pages override
// some of them.
QByteArray branchedBoxesPDF()
{
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 3 /MediaBox 7 0 R /Rotate 90 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /CropBox [10 20 590 780] >>",
        "<< /Type /Page /Parent 3 0 R >>",
        "<< /Type /Page /Parent 3 0 R /MediaBox [300 400 0 0] /TrimBox [20 20 280 380] /Rotate -90 >>",
        "<< /Type /Page /Parent 2 0 R /BleedBox [0 0 50 50] /ArtBox 8 0 R /Rotate 450 >>",
        "[0 0 600 800]",
        "[5 5 100 100]",
    });
}

// The file rewritten by qpdf with its objects in object streams, encrypted
// when a password is given.
QByteArray withObjectStreams(const QByteArray &plain, const char *password = nullptr)
{
    QPDF pdf;
    pdf.processMemoryFile("plain", plain.constData(), size_t(plain.size()));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setObjectStreamMode(qpdf_o_generate);
    if (password)
        writer.setR6EncryptionParameters(password, password, true, true, true, true, true, true, qpdf_r3p_full, true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

void expectSameGeometry(const PDFPageGeometry &read, const PDFPageGeometry &expected, int index)
{
    EXPECT_EQ(read.rotation(), expected.rotation()) << "page " << index;
    for (PDFDisplayBox box : kBoxes)
        EXPECT_EQ(read.boundsForBox(box), expected.boundsForBox(box)) << "page " << index << " box " << int(box);
}

// What one pass reads must be what looking up each page reads.
void expectReadAllAsPageByPage(const PDFSource &source)
{
    const std::optional<std::vector<PDFPageGeometry>> &all = source.pageGeometries();
    ASSERT_TRUE(all);
    ASSERT_EQ(int(all->size()), source.pageCount());
    for (int index = 0; index < source.pageCount(); ++index)
        expectSameGeometry((*all)[size_t(index)], PDFPageGeometry::read(source, index), index);
}

TEST(PageTreeReader, ReadsInOnePassWhatEachPageSays)
{
    const QByteArray plain = branchedBoxesPDF();
    const struct {
        const char *name;
        QByteArray bytes;
        QByteArray password;
    } files[] = {
        {"plain objects", plain, {}},
        {"object streams", withObjectStreams(plain), {}},
        {"encrypted object streams", withObjectStreams(plain, "secret"), "secret"},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        const auto source = PDFSource::fromData(file.bytes, file.password);
        expectReadAllAsPageByPage(*source);
        const auto &all = source->pageGeometries();
        ASSERT_TRUE(all && all->size() == 3);
        EXPECT_EQ((*all)[0].boundsForBox(PDFDisplayBox::Crop), QRectF(10, 20, 580, 760));
        EXPECT_EQ((*all)[1].boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400));
        EXPECT_EQ((*all)[1].rotation(), 270);
        EXPECT_EQ((*all)[2].boundsForBox(PDFDisplayBox::Art), QRectF(5, 5, 95, 95));
        EXPECT_EQ((*all)[2].rotation(), 90);
    }
}

// Trees unlike their counts are left to the page-by-page reading, which
// repairs what it can; a document reading them all still gets each page's
// own geometry.
TEST(PageTreeReader, TreesUnlikeTheirCountsAreReadPageByPage)
{
    const auto page = [](int width) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + " 100] >>";
    };
    const struct {
        const char *name;
        QList<QByteArray> objects;
    } trees[] = {
        {"a branch holding more than it counts",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 1 >>", page(100), page(200), page(300)}},
        {"a page listed twice",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R 4 0 R] /Count 3 >>", page(100),
          page(200)}},
        {"a branch that holds its parent",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", page(100),
          "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"}},
        {"a page that is no object of its own",
         {"<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R << /Type /Page /MediaBox [0 0 50 50] >>] /Count 2 >>", page(100)}},
    };
    for (const auto &tree : trees) {
        SCOPED_TRACE(tree.name);
        const QByteArray bytes = PDFFixtures::rawPDF(tree.objects);
        QString error;
        auto document = PDFDocument::makeWithData(bytes, &error);
        if (!document)
            continue; // beyond repair: nothing to read
        EXPECT_FALSE(document->pageAtIndex(0)->source()->pageGeometries());
        auto lookedUp = PDFDocument::makeWithData(bytes, &error);
        document->readGeometryOfEveryPage();
        ASSERT_EQ(document->pageCount(), lookedUp->pageCount());
        for (int index = 0; index < document->pageCount(); ++index) {
            for (PDFDisplayBox box : kBoxes)
                EXPECT_EQ(document->pageAtIndex(index)->boundsForBox(box),
                          lookedUp->pageAtIndex(index)->boundsForBox(box));
        }
    }
}

class PageTreeReaderCorpusTest : public ::testing::TestWithParam<CorpusManifest::Entry>
{
};

// Wherever a real-world file's tree can be read in one pass, it reads what
// looking up every page reads.
TEST_P(PageTreeReaderCorpusTest, ReadsWhatLookingUpEachPageReads)
{
    const CorpusManifest::Entry &entry = GetParam();
    QFile file(TestEnvironment::corpusFile(entry.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::shared_ptr<PDFSource> source;
    try {
        source = PDFSource::fromData(file.readAll(), entry.password.toUtf8());
    } catch (const PDFSourceError &) {
        return; // damaged beyond repair, or locked
    }
    if (source->pageGeometries())
        expectReadAllAsPageByPage(*source);
}

INSTANTIATE_TEST_SUITE_P(Corpus, PageTreeReaderCorpusTest, ::testing::ValuesIn(CorpusManifest::entries()),
                         [](const ::testing::TestParamInfo<CorpusManifest::Entry> &info) {
                             return CorpusManifest::testName(info.param);
                         });

// A file opened lazily makes its render copy from the tree when the first
// page that needs one is found: pages turned, cropped or holding a form field
// (however its subtype is written) come without rotation, crop or
// annotations; the others keep theirs.
TEST(PageTreeReader, RenderCopyMadeFromTheTreeChangesThePagesThatNeedIt)
{
    const auto page = [](const QByteArray &extra) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] " + extra + " >>";
    };
    const QByteArray plain = PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] /Count 6 >>",
        page("/Annots [9 0 R]"),
        page("/Rotate 90"),
        page("/Annots [10 0 R]"),
        page("/Annots 11 0 R"),
        page("/CropBox [10 10 100 100]"),
        page("/Annots [12 0 R 9 0 R]"),
        "<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (a) /Rect [0 0 50 50] >>",
        "[14 0 R]",
        "<< /Type /Annot /Subtype /Wid#67et /FT /Btn /T (c) /Rect [0 0 50 50] >>",
        "/Widget",
        "<< /Type /Annot /Subtype 13 0 R /FT /Btn /T (b) /Rect [0 0 50 50] >>",
    });
    // Only the link stays; every page shows its whole media box upright.
    const int annotations[] = {1, 0, 0, 0, 0, 0};
    for (const QByteArray &bytes : {plain, withObjectStreams(plain)}) {
        const auto source = PDFSource::fromData(bytes);
        // The first page needs no copy; the second makes it.
        source->pageObject(0);
        source->pageObject(1);
        for (int index = 0; index < 6; ++index) {
            SCOPED_TRACE(index);
            const PDFSource::RenderPage drawn = source->renderPage(index);
            ASSERT_TRUE(drawn);
            EXPECT_EQ(drawn->orientation(), Poppler::Page::Portrait);
            EXPECT_EQ(int(drawn->annotations().size()), annotations[index]);
            EXPECT_EQ(drawn->pageSizeF(), QSizeF(200, 300));
            EXPECT_EQ(source->renderMediaBox(index), QRectF(0, 0, 200, 300));
        }
    }
}

} // namespace
