#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFWriteJob.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class Settings : public OVImposingDocumentDelegate
{
public:
    OVImpositionSheetSettings impositionSheetSettings() const override { return settings; }
    OVImpositionSheetSettings settings;
};

OVImpositionTemplate booklet()
{
    OVImpositionTemplate imposition(QStringLiteral("B"), QStringLiteral("Booklet"));
    imposition.setColumns(2);
    imposition.setPageSequenceFrontSide({4, 1});
    imposition.setPageSequenceBackSide({2, 3});
    return imposition;
}

OVImpositionTemplate onePerSheet()
{
    return OVImpositionTemplate(QStringLiteral("O"), QStringLiteral("One"));
}

// The 1-based master page of every slot, side by side; 0 for a filler.
QList<QList<int>> pagesOfSides(const OVImposingPDFDocument &sheets)
{
    QList<QList<int>> sides;
    for (const auto &side : sheets.sheetSides()) {
        QList<int> pages;
        for (const OVSheetSideSlot &slot : side->sheetSlots())
            pages.append(slot.showsFiller ? 0 : sheets.master().indexForPage(slot.page.get()) + 1);
        sides.append(pages);
    }
    return sides;
}

} // namespace

TEST(ImposingDocument, slotsShowThePagesTheSequenceGivesAndFillersPastTheEnd)
{
    struct Case {
        const char *what;
        OVImpositionTemplate imposition;
        int pageCount;
        unsigned sheetsPerSignature;
        QList<QList<int>> sides;
        unsigned expectedSheetsPerSignature;
    };
    const QList<Case> cases = {
        {"one slot a side", onePerSheet(), 3, 0, {{1}, {2}, {3}}, 1},
        {"6-page booklet, sheets from the page count", booklet(), 6, 0, {{0, 1}, {2, 0}, {6, 3}, {4, 5}}, 2},
        {"8-page booklet, 2 sheets a signature", booklet(), 8, 2, {{8, 1}, {2, 7}, {6, 3}, {4, 5}}, 2},
        {"8-page booklet, 1 sheet a signature", booklet(), 8, 1, {{4, 1}, {2, 3}, {8, 5}, {6, 7}}, 1},
        {"a one-page booklet", booklet(), 1, 0, {{0, 1}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OVPDFDocument master;
        ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(c.pageCount)));
        Settings delegate;
        delegate.settings.sheetsPerSignature = c.sheetsPerSignature;
        const OVImposingPDFDocument sheets(master, c.imposition, delegate, PDFDisplayBox::Media);
        EXPECT_EQ(pagesOfSides(sheets), c.sides);
        EXPECT_EQ(sheets.numberOfSheetsPerSignature(), c.expectedSheetsPerSignature);
        for (int index = 0; index < sheets.pageCount(); ++index) {
            EXPECT_EQ(sheets.pageAtIndex(index)->label(), QStringLiteral("Sheet side: %1").arg(index + 1));
            EXPECT_EQ(sheets.sheetSideAtIndex(index)->isBackSide(), index % 2 == 1);
        }
    }
}

TEST(ImposingDocument, aFillerHasTheFirstPagesBoxesAndSidesTheSheetsSize)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(6, QSizeF(300, 400))));
    Settings delegate;
    delegate.settings.sheetSize = QSizeF(842, 595);
    delegate.settings.sheetOrientation = 1;
    const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
    const OVSheetSideSlot filler = sheets.sheetSideAtIndex(0)->sheetSlots().at(0);
    ASSERT_TRUE(filler.showsFiller);
    EXPECT_EQ(filler.page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400));
    EXPECT_EQ(filler.page->boundsForBox(PDFDisplayBox::Crop), QRectF(0, 0, 300, 400));
    EXPECT_EQ(sheets.pageAtIndex(0)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 842, 595));
    // Two columns of the slot's halves, left and right of the centre.
    EXPECT_EQ(filler.bounds, QRectF(0, 0, 421, 595));
    EXPECT_EQ(sheets.sheetSideAtIndex(0)->sheetSlots().at(1).bounds, QRectF(421, 0, 421, 595));
}

TEST(ImposingDocument, sheetSizeFallsBackAndTurnsToTheOrientation)
{
    struct Case {
        const char *what;
        QSizeF sheet;
        int orientation;
        QSizeF expected;
    };
    for (const Case &c : {Case{"no size anywhere, portrait", QSizeF(), 0, QSizeF(595, 842)},
                          Case{"no size anywhere, landscape", QSizeF(), 1, QSizeF(842, 595)},
                          Case{"automatic: two A4 pages side by side", QSizeF(595, 842), 2, QSizeF(842, 595)},
                          Case{"portrait turns a wide sheet", QSizeF(842, 595), 0, QSizeF(595, 842)}}) {
        SCOPED_TRACE(c.what);
        OVPDFDocument master;
        ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(4)));
        Settings delegate;
        delegate.settings.sheetSize = c.sheet;
        delegate.settings.sheetOrientation = c.orientation;
        const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
        EXPECT_EQ(sheets.sheetSize(), c.expected);
        EXPECT_EQ(sheets.pageAtIndex(0)->boundsForBox(PDFDisplayBox::Media).size(), c.expected);
    }
}

TEST(ImposingDocument, creepMovesTheColumnsOfLaterSheetsApart)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(8)));
    Settings delegate;
    delegate.settings.creepAmount = 0.1f;
    const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
    const auto secondSheet = sheets.sheetSideAtIndex(2);
    EXPECT_EQ(secondSheet->sheetIndexInSignature(), 1u);
    EXPECT_NEAR(secondSheet->sheetSlots().at(0).creep.width(), 0.15708, 1e-5);
    EXPECT_NEAR(secondSheet->sheetSlots().at(1).creep.width(), -0.15708, 1e-5);
    EXPECT_EQ(sheets.sheetSideAtIndex(0)->sheetSlots().at(0).creep, QSizeF(0, 0));
}

TEST(ImposingDocument, theSidesFollowTheMastersPages)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(8)));
    Settings delegate;
    delegate.settings.sheetsPerSignature = 1;
    OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
    EXPECT_EQ(sheets.sheetSideForPageAtIndex(5), sheets.sheetSideAtIndex(3));
    const std::shared_ptr<OVPDFPage> sixth = master.orvelPageAtIndex(5);
    EXPECT_EQ(sheets.sheetSideForPage(*sixth), sheets.sheetSideAtIndex(3));
    const OVSheetSideSlot *slot = sheets.sheetSideAtIndex(3)->slotForPage(*sixth);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->column, 0u);
    EXPECT_FALSE(sheets.sheetSideAtIndex(0)->slotForPage(*sixth));

    master.removePageAtIndex(0);
    sheets.imposeMaster();
    EXPECT_EQ(pagesOfSides(sheets), (QList<QList<int>>{{4, 1}, {2, 3}, {0, 5}, {6, 7}}));
    // A page no side shows any more answers the first side.
    EXPECT_EQ(sheets.sheetSideForPageAtIndex(7), sheets.sheetSideAtIndex(0));

    while (master.pageCount() > 0)
        master.removePageAtIndex(0);
    sheets.imposeMaster();
    EXPECT_EQ(sheets.pageCount(), 0);
}

// Where another reader finds the word "Page" of each page's heading on a
// written side: (x, y) from the top-left of the side.
QList<QPointF> headingPositions(const QByteArray &pdf, int side)
{
    const QString number = QString::number(side + 1);
    const QString box = ExternalPDFTools::run("pdftotext", {"-bbox", "-f", number, "-l", number, "%in", "-"}, pdf).output;
    static const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Page<"));
    QList<QPointF> positions;
    for (auto match = word.globalMatch(box); match.hasNext();) {
        const auto found = match.next();
        positions.append(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()));
    }
    return positions;
}

TEST(ImposingDocument, writtenSidesDrawTheirPagesInTheirSlotsTurnedWhenFlipped)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(6, QSizeF(300, 400))));
    Settings delegate;
    delegate.settings.sheetSize = QSizeF(600, 400);
    delegate.settings.sheetOrientation = 1;
    OVImpositionTemplate flippedBooklet = booklet();
    flippedBooklet.setFlag(OVImpositionFlag::flipsEvenColumns, true);
    struct Case {
        const char *what;
        OVImpositionTemplate imposition;
        // Side 1 shows page 1 in its right slot alone; side 3 pages 6 and 3.
        QList<QPointF> firstSide, thirdSide;
    };
    // A heading stands at the top-left of its page: 20 points in, 18 down;
    // turned, at the bottom-right of its slot.
    for (const Case &c : {Case{"upright", booklet(), {{320, 17.7}}, {{20, 17.7}, {320, 17.7}}},
                          Case{"right column flipped", flippedBooklet, {{521.9, 354.3}}, {{20, 17.7}, {521.9, 354.3}}}}) {
        SCOPED_TRACE(c.what);
        OVImposingPDFDocument sheets(master, c.imposition, delegate, PDFDisplayBox::Media);
        const std::unique_ptr<PDFWriteJob> job = sheets.writeJob();
        ASSERT_TRUE(job);
        const QByteArray written = job->run();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
        const auto near = [](QList<QPointF> found, const QList<QPointF> &expected) {
            std::sort(found.begin(), found.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
            if (found.size() != expected.size())
                return false;
            for (qsizetype i = 0; i < found.size(); ++i) {
                if ((found[i] - expected[i]).manhattanLength() > 2)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(near(headingPositions(written, 0), c.firstSide));
        EXPECT_TRUE(near(headingPositions(written, 2), c.thirdSide));
    }
}

