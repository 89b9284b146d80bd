/*
 * Builds small PDFs whose pages mix inherited and explicit rotations, then runs the flattening on
 * their bytes. The page indexes it reports are compared with the rotations that PDFDocument itself
 * reads from the same bytes. Reopening the result shows that rotations are gone while page count
 * and media sizes stay.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFRotationFlattening.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

// One page per /Rotate entry, under a pages node that passes on a quarter
// turn; a null entry leaves the page with the inherited one.
QByteArray rotationsPDF(const QList<QByteArray> &rotates)
{
    // Objects are numbered from 1 in list order, so the empty second entry holds the place of
    // object 2, the pages node, until its kids are known.
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", {},
                                 PDFFixtures::stream("0 0 1 rg 10 10 300 50 re f")};
    QByteArray kids;
    for (const QByteArray &rotate : rotates) {
        // Taken before the append, so size plus one is this page's own number: the first page,
        // after three objects, is 4.
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 3 0 R"
                       + (rotate.isNull() ? QByteArray() : " /Rotate " + rotate) + " >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(rotates.size())
                 + " /Rotate 90 >>";
    return PDFFixtures::rawPDF(objects);
}

std::unique_ptr<PDFDocument> open(const QByteArray &pdf)
{
    QString error;
    auto document = PDFDocument::makeWithData(pdf, &error);
    // ASSERT_TRUE needs a function returning void, so a failure here still returns null and
    // callers must check before use.
    EXPECT_TRUE(document) << error.toStdString();
    return document;
}

} // namespace

// The pages turned are those a document of the file shows rotated, and they
// show as before without a rotation.
TEST(RotationFlattening, turnsThePagesTheDocumentShowsRotated)
{
    const QByteArray pdf = rotationsPDF({{}, "0", "360", "-90", "450", "180"});
    const auto original = open(pdf);
    ASSERT_TRUE(original);
    std::vector<int> shownRotated;
    for (int index = 0; index < original->pageCount(); ++index) {
        if (original->pageAtIndex(index)->rotation() != 0)
            shownRotated.push_back(index);
    }
    // Page 0 inherits 90; "0" overrides that and "360" is a full turn, so pages 1 and 2 show
    // upright; -90, 450 and 180 leave a turn.
    ASSERT_EQ(shownRotated, (std::vector<int>{0, 3, 4, 5}));

    const PDFRotatedPagesFlattened flattened = PDFFlattenRotatedPages(pdf, {});
    EXPECT_EQ(flattened.pageIndexes, shownRotated);
    const auto turned = open(flattened.pdf);
    ASSERT_TRUE(turned);
    ASSERT_EQ(turned->pageCount(), original->pageCount());
    for (int index = 0; index < turned->pageCount(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(turned->pageAtIndex(index)->rotation(), 0);
        EXPECT_EQ(turned->pageAtIndex(index)->sizeForBox(PDFDisplayBox::Media),
                  original->pageAtIndex(index)->sizeForBox(PDFDisplayBox::Media));
    }
}

TEST(RotationFlattening, answersNothingWhereThereIsNothingToTurn)
{
    struct Case {
        const char *name;
        QByteArray pdf;
    };
    QByteArray unrotated = rotationsPDF({"0", "0"});
    unrotated.replace("/Rotate 90 >>", ">>");
    const QList<Case> cases = {{"no page rotated", unrotated}, {"not a PDF", "%PDF-1.4 nothing"}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Both cases give the same empty answer, so the result alone does not tell an unrotated
        // file from an unreadable one.
        const PDFRotatedPagesFlattened flattened = PDFFlattenRotatedPages(each.pdf, {});
        EXPECT_TRUE(flattened.pageIndexes.empty());
        EXPECT_TRUE(flattened.pdf.isEmpty());
    }
}
