#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

// A link going to target through /Dest, or an action's /D where target
// starts with "A:".
QByteArray linkTo(const QByteArray &target)
{
    const QByteArray entry =
        target.startsWith("A:") ? "/A << /S /GoTo /D " + target.mid(2) + " >>" : "/Dest " + target;
    return "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] " + entry + " >>";
}

// Three pages; page 0 holds the links of linksTo, in that order (see
// linkTo). The name tree has two leaves under a root that also lists
// itself among its kids, and both leaves name "dup"; the first leaf also
// names "stray", which its limits leave out; the catalogue's /Dests
// dictionary names /byname.
QByteArray namedDestinationsPDF(const QList<QByteArray> &linksTo)
{
    QByteArray annots;
    QList<QByteArray> links;
    for (const QByteArray &target : linksTo) {
        annots += QByteArray::number(10 + links.size()) + " 0 R ";
        links.append(linkTo(target));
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

// A tree written whole into the catalogue, its root and leaves direct
// objects, as small files have it: each name asked for, again and in any
// order, is found in the leaf its limits give, though the first leaf also
// names (b), outside its limits, where the tree's order would come first.
TEST(PDFNamedDestinations, aTreeOfDirectNodesServesEveryNameAskedForAgain)
{
    const QList<QByteArray> targets{"(b)", "(a)", "(c)", "A:(b)", "(a)", "(c)"};
    const QList<int> pages{2, 1, 0, 2, 1, 0};
    QByteArray annots;
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R /Names << /Dests << /Kids ["
        "<< /Limits [(a) (a)] /Names [(a) [4 0 R /Fit] (b) [3 0 R /Fit]] >> "
        "<< /Limits [(b) (c)] /Names [(b) [5 0 R /Fit] (c) [3 0 R /Fit]] >>] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "", // the first page, once its links are known
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        PDFFixtures::stream(""),
    };
    for (const QByteArray &target : targets) {
        annots += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects.append(linkTo(target));
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R /Annots [" + annots + "] >>";
    auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF(objects));
    ASSERT_TRUE(document);
    const auto annotations = document->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), targets.size());
    for (qsizetype index = 0; index < targets.size(); ++index) {
        const auto destination = std::static_pointer_cast<PDFAnnotationLink>(annotations[index])->destination();
        ASSERT_TRUE(destination) << targets[index].constData();
        EXPECT_EQ(destination->page(), document->pageAtIndex(pages[index])) << targets[index].constData();
    }
}

} // namespace
