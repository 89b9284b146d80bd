#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

// Five pages in two branches of the page tree, page n (from 0) 100 + 10n
// points wide. Page 0 links to page 4, the outline's item goes to page 3.
// firstBranchKids lists the first branch's pages, which its count says are 3.
QByteArray branchedPDF(const QByteArray &firstBranchKids = "5 0 R 6 0 R 7 0 R")
{
    auto page = [](int index, int parent, const QByteArray &extra = {}) {
        return "<< /Type /Page /Parent " + QByteArray::number(parent) + " 0 R /MediaBox [0 0 " +
               QByteArray::number(100 + 10 * index) + " 200] /Contents 10 0 R " + extra + ">>";
    };
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /Outlines 12 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 5 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [" + firstBranchKids + "] /Count 3 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [8 0 R 9 0 R] /Count 2 >>",
        page(0, 3, "/Annots [11 0 R] "),
        page(1, 3),
        page(2, 3),
        page(3, 4),
        page(4, 4),
        PDFFixtures::stream(""),
        "<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /Dest [9 0 R /XYZ 0 100 0] >>",
        "<< /Type /Outlines /First 13 0 R /Last 13 0 R /Count 1 >>",
        "<< /Title (Four) /Parent 12 0 R /Dest [8 0 R /Fit] >>",
    });
}

// The same five pages in one node, as qpdf writes a tree.
QByteArray flatPDF()
{
    auto page = [](int index, const QByteArray &extra = {}) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(100 + 10 * index) +
               " 200] /Contents 8 0 R " + extra + ">>";
    };
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /Outlines 10 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >>",
        page(0, "/Annots [9 0 R] "),
        page(1),
        page(2),
        page(3),
        page(4),
        PDFFixtures::stream(""),
        "<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /Dest [7 0 R /XYZ 0 100 0] >>",
        "<< /Type /Outlines /First 11 0 R /Last 11 0 R /Count 1 >>",
        "<< /Title (Four) /Parent 10 0 R /Dest [6 0 R /Fit] >>",
    });
}

double width(const PDFDocument &document, int index)
{
    return document.pageAtIndex(index)->boundsForBox(PDFDisplayBox::Media).width();
}

void expectEachPageAndLinkTargetFound(const QByteArray &file)
{
    auto document = PDFDocument::makeWithData(file);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 5);
    for (int index : {4, 0, 3, 1, 2})
        EXPECT_EQ(width(*document, index), 100 + 10 * index) << index;

    const auto annotations = document->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 1);
    const auto link = std::static_pointer_cast<PDFAnnotationLink>(annotations.first());
    ASSERT_TRUE(link->destination());
    EXPECT_EQ(link->destination()->page(), document->pageAtIndex(4));

    const std::shared_ptr<PDFOutline> outline = document->outlineRoot();
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->numberOfChildren(), 1);
    ASSERT_TRUE(outline->childAtIndex(0)->destination());
    EXPECT_EQ(outline->childAtIndex(0)->destination()->page(), document->pageAtIndex(3));

    // A page copied into the document again: links still go to the first.
    document->insertPageAtIndex(document->pageAtIndex(4)->copy(), 0);
    const auto relinked = PDFDocument::makeWithData(document->dataRepresentation());
    ASSERT_TRUE(relinked);
    EXPECT_EQ(relinked->pageCount(), 6);
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(document->dataRepresentation()).exitCode, 0);
}

TEST(PDFSourcePages, FindsEachPageAndLinkTargetWhicheverIsAskedForFirst)
{
    for (const QByteArray &file : {branchedPDF(), flatPDF()}) {
        SCOPED_TRACE(file.contains("/Count 3") ? "branched" : "flat");
        expectEachPageAndLinkTargetFound(file);
    }
}

TEST(PDFSourcePages, ReadsATreeThatIsNotAsItsCountsSay)
{
    // The first branch counts three pages but holds two.
    auto document = PDFDocument::makeWithData(branchedPDF("5 0 R 6 0 R"));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 5);
    // The pages there are, in order; the one counted but missing is blank.
    EXPECT_EQ(width(*document, 2), 130);
    EXPECT_EQ(width(*document, 0), 100);
    EXPECT_EQ(width(*document, 1), 110);
    EXPECT_EQ(width(*document, 3), 140);
    EXPECT_EQ(width(*document, 4), 612);
    EXPECT_FALSE(document->pageAtIndex(4)->imageForBox(PDFDisplayBox::Media, 36).isNull());
}

TEST(PDFSourcePages, FindsThePagesOfAWideTreeWithANodeOfNoPages)
{
    // Page n (from 0) is 100 + 10n points wide; the root's kids are page 0,
    // a node of no pages, page 1 and a node of pages 2 and 3.
    auto page = [](int index, int parent) {
        return "<< /Type /Page /Parent " + QByteArray::number(parent) + " 0 R /MediaBox [0 0 " +
               QByteArray::number(100 + 10 * index) + " 200] /Contents 9 0 R >>";
    };
    auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 >>",
        page(0, 2),
        "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>",
        page(1, 2),
        "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 8 0 R] /Count 2 >>",
        page(2, 6),
        page(3, 6),
        PDFFixtures::stream(""),
    }));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 4);
    for (int index : {3, 1, 0, 2})
        EXPECT_EQ(width(*document, index), 100 + 10 * index) << index;
}

} // namespace
