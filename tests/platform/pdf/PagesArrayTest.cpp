/*
 * Checks that a pages array reads its document live: without a document or pages it iterates over
 * nothing, and a later page removal shows in its count, lookups and iteration.
 */
#include "foundation/OVPDFOrvelPagesArray.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(OVPDFOrvelPagesArray, FollowsItsDocument)
{
    OVPDFOrvelPagesArray none;
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.begin(), none.end());

    PDFDocument empty;
    OVPDFOrvelPagesArray pages(&empty);
    int visited = 0;
    for (const auto &page : pages)
        visited += page ? 1 : 0;
    EXPECT_EQ(visited, 0);

    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(3));
    pages.setDocument(document.get());
    EXPECT_EQ(pages.count(), 3);
    document->removePageAtIndex(0);
    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.objectAtIndex(1), document->pageAtIndex(1));
    // Index 2 was the last page before the removal; with two left it is past the end and gives
    // null.
    EXPECT_EQ(pages.objectAtIndex(2), nullptr);
    QList<int> indexes;
    for (const auto &page : pages)
        indexes.append(document->indexForPage(page.get()));
    EXPECT_EQ(indexes, (QList<int>{0, 1}));
}

} // namespace
