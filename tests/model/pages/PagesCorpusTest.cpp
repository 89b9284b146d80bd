#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "support/CorpusManifest.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using CorpusManifest::Entry;

class PagesCorpusTest : public ::testing::TestWithParam<Entry>
{
};

// Every real-world file opens as a document of editable pages that keep
// their boxes, rotation and label as the file gives them.
TEST_P(PagesCorpusTest, PagesRecordWhatTheFileSays)
{
    const Entry &entry = GetParam();
    QString error;
    auto document = PDFDocument::makeWithURL<OVPDFDocument>(TestEnvironment::corpusFile(entry.file), &error);
    if (!document) {
        EXPECT_TRUE(entry.damaged()) << error.toStdString();
        return;
    }
    if (document->isLocked()) {
        ASSERT_TRUE(document->unlockWithPassword(entry.password));
    }
    auto plain = PDFDocument::makeWithURL(TestEnvironment::corpusFile(entry.file));
    ASSERT_TRUE(plain);
    if (plain->isLocked()) {
        ASSERT_TRUE(plain->unlockWithPassword(entry.password));
    }
    ASSERT_EQ(document->pageCount(), plain->pageCount());
    const int pages = document->pageCount();
    // The big manual is checked at its ends and a stride between.
    QList<int> indexes;
    for (int index = 0; index < pages; index += std::max(1, pages / 200))
        indexes.append(index);
    if (pages > 0 && indexes.last() != pages - 1)
        indexes.append(pages - 1);
    for (int index : indexes) {
        SCOPED_TRACE(index);
        const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(index);
        ASSERT_TRUE(page);
        const std::shared_ptr<PDFPage> asRead = plain->pageAtIndex(index);
        // The file's own label, or the page's number where it has none.
        EXPECT_EQ(page->label(), asRead->label());
        page->setRotation((page->rotation() + 90) % 360);
        page->setBoundsForBox(QRectF(0, 0, 10, 10), PDFDisplayBox::Media);
        EXPECT_EQ(page->originalRotation(), asRead->rotation());
        for (PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                  PDFDisplayBox::Trim, PDFDisplayBox::Art})
            EXPECT_EQ(page->originalBoundsForBox(box), asRead->boundsForBox(box)) << int(box);
        EXPECT_EQ(page->userIndexInDocument(), index + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PagesCorpusTest, ::testing::ValuesIn(CorpusManifest::entries()),
                         [](const ::testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });

} // namespace
