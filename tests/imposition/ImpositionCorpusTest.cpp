#include "ImpositionTestTemplates.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFWriteJob.h"
#include "support/CorpusDocument.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using CorpusManifest::Entry;

// Sheets of A4 turned to the booklet's fold, pages fitted to their halves.
class BookletSettings : public OVImposingDocumentDelegate
{
public:
    OVImpositionSheetSettings impositionSheetSettings() const override
    {
        OVImpositionSheetSettings settings;
        settings.sheetSize = QSizeF(842, 595);
        settings.sheetOrientation = 1;
        settings.slotPageFit = 1;
        return settings;
    }
};

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() < 250 || pixel.green() < 250 || pixel.blue() < 250)
                return false;
        }
    }
    return true;
}

// Sides looked at in each file: enough to meet every kind of page its
// producer made, few enough for the largest file.
constexpr int sidesLookedAt = 12;

class ImpositionCorpus : public testing::TestWithParam<Entry>
{
};

// Every corpus file that opens is made a booklet whose file passes qpdf's
// check as well as the original does, and no side is blank where the content
// of a page it shows draws something. (An annotation the kit cannot draw and
// that brings no appearance of its own, as a polygon written without one,
// shows on no sheet.)
TEST_P(ImpositionCorpus, BookletsShowEveryPageThatHasContent)
{
    const Entry &file = GetParam();
    const CorpusDocument corpus = openCorpusDocument<OVPDFDocument>(file);
    if (!corpus.unusable.empty())
        GTEST_SKIP() << corpus.unusable;
    const QByteArray &original = corpus.original;
    OVPDFDocument *master = corpus.document.get();
    if (master->pageCount() == 0)
        GTEST_SKIP() << "no pages";

    BookletSettings settings;
    const OVImposingPDFDocument sheets(*master, booklet(), settings, PDFDisplayBox::Crop);
    const std::unique_ptr<PDFWriteJob> job = sheets.writeJob();
    ASSERT_TRUE(job);
    QString error;
    const QByteArray written = job->run(&error);
    ASSERT_FALSE(written.isEmpty()) << error.toStdString();
    const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(written);
    EXPECT_TRUE(file.checksAsWellAs(check.exitCode)) << check.output.toStdString();

    for (int side = 0; side < std::min(sheets.pageCount(), sidesLookedAt); ++side) {
        bool showsContent = false;
        for (const OVSheetSideSlot &slot : sheets.sheetSideAtIndex(side)->sheetSlots()) {
            if (slot.showsFiller || !slot.page)
                continue;
            const int page = master->indexForPage(slot.page.get()) + 1;
            showsContent = showsContent || !isBlank(ExternalPDFTools::renderContent(original, page, 12, file.password));
        }
        if (showsContent) {
            EXPECT_FALSE(isBlank(ExternalPDFTools::render(written, side + 1, 12))) << "side " << side + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ImpositionCorpus, testing::ValuesIn(CorpusManifest::entries()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ImpositionCorpus);

} // namespace
