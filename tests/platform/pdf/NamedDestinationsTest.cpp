#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

// Three pages; page 0 holds the links of linksTo, in that order, each going
// to its target through /Dest (or an action's /D where the target starts
// with "A:"). The name tree has two leaves under a root that also lists
// itself among its kids, and both leaves name "dup"; the first leaf also
// names "stray", which its limits leave out; the catalogue's /Dests
// dictionary names /byname.
QByteArray namedDestinationsPDF(const QList<QByteArray> &linksTo)
{
    QByteArray annots;
    QList<QByteArray> links;
    for (const QByteArray &target : linksTo) {
        annots += QByteArray::number(10 + links.size()) + " 0 R ";
        const QByteArray entry = target.startsWith("A:") ? "/A << /S /GoTo /D " + target.mid(2) + " >>"
                                                         : "/Dest " + target;
        links.append("<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] " + entry + " >>");
    }
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 7 0 R >> /Dests << /byname << /D [5 0 R /Fit] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R /Annots [" + annots + "] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        PDFFixtures::stream(""),
        "<< /Kids [8 0 R 9 0 R 7 0 R] >>",
        "<< /Limits [(dup) (one)] /Names [(dup) [4 0 R /Fit] (one) [4 0 R /XYZ 0 50 0] (stray) [5 0 R /Fit]] >>",
        "<< /Limits [(dup) (two)] /Names [(dup) [5 0 R /Fit] (two) 30 0 R] >>",
    };
    objects.append(links);
    while (objects.size() < 29)
        objects.append("null");
    objects.append("<< /D [5 0 R /Fit] >>");
    return PDFFixtures::rawPDF(objects);
}

TEST(PDFNamedDestinations, LinksFindTheirPagesThroughTheNameTreeAndTheCatalogue)
{
    const struct {
        QByteArray target;
        int page; // -1: no destination
    } cases[] = {
        {"(one)", 1},          // first leaf
        {"(two)", 2},          // second leaf, a dictionary's /D
        {"A:(two)", 2},        // through a go-to action
        {"(dup)", 1},          // named twice: the first in the tree's order
        {"(stray)", 2},        // outside its leaf's limits
        {"/byname", 2},        // the catalogue's dictionary
        {"(missing)", -1},
        {"/missing", -1},
        {"[4 0 R /Fit]", 1},   // explicit, for comparison
    };
    QList<QByteArray> targets;
    for (const auto &entry : cases)
        targets.append(entry.target);
    auto document = PDFDocument::makeWithData(namedDestinationsPDF(targets));
    ASSERT_TRUE(document);
    const auto annotations = document->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), qsizetype(std::size(cases)));
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto link = std::static_pointer_cast<PDFAnnotationLink>(annotations[qsizetype(index)]);
        const auto destination = link->destination();
        if (cases[index].page < 0) {
            EXPECT_FALSE(destination) << cases[index].target.constData();
            continue;
        }
        ASSERT_TRUE(destination) << cases[index].target.constData();
        EXPECT_EQ(destination->page(), document->pageAtIndex(cases[index].page)) << cases[index].target.constData();
    }
    // The view of the named one is kept.
    const auto one = std::static_pointer_cast<PDFAnnotationLink>(annotations[0])->destination();
    EXPECT_EQ(one->point().y(), 50);
}

} // namespace
