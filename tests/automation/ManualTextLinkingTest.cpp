#include "AutomationFixtures.h"
#include "ManualDocumentTest.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include "automation/OVContentsLinker.h"
#include "automation/OVIndexLinker.h"
#include "platform/pdf/PDFAnnotationLink.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A link on a page of the manual: where it is and the page it leads to.
struct PlacedLink {
    int page;
    QRectF bounds;
    int target;
};

// The reference manual, which links its own contents and index: the links
// made over its text are set against the file's own, line by line.
class ManualTextLinking : public ManualDocumentTest
{
protected:

    // The go-to links of pages first..last, the file's own or (made) those
    // added since it was read.
    QList<PlacedLink> links(int first, int last, bool made)
    {
        QList<PlacedLink> all;
        for (int index = first; index <= last; ++index) {
            for (const auto &annotation : master().pageAtIndex(index)->annotations()) {
                if (annotation->kind() != PDFAnnotation::Kind::Link)
                    continue;
                const auto link = std::static_pointer_cast<PDFAnnotationLink>(annotation);
                if (own.contains(link.get()) || !link->destination())
                    continue;
                if (!made)
                    own.insert(link.get());
                all.append({index, link->bounds(), master().indexForPage(link->destination()->page().get())});
            }
        }
        return all;
    }

    // Whether two links stand on the same line of a page and lead to the
    // same page.
    static bool agree(const PlacedLink &one, const PlacedLink &other)
    {
        return one.page == other.page && one.target == other.target && one.bounds.top() < other.bounds.bottom()
               && other.bounds.top() < one.bounds.bottom();
    }
    // How many of links have no link of others agreeing with them.
    static int unmatched(const QList<PlacedLink> &links, const QList<PlacedLink> &others)
    {
        return int(std::count_if(links.cbegin(), links.cend(), [&others](const PlacedLink &link) {
            return std::none_of(others.cbegin(), others.cend(),
                                [&link](const PlacedLink &other) { return agree(link, other); });
        }));
    }

    QSet<const PDFAnnotationLink *> own;
};

// Its contents list 14 chapters, their 1410 entries and the index, each line
// linked by the file itself.
TEST_F(ManualTextLinking, eachContentsLineLeadsWhereTheFilesOwnLinkOnItLeads)
{
    const QList<PlacedLink> theirs = links(1, 30, false);
    ASSERT_EQ(theirs.size(), 1425);
    OVOutlineGenerationRequest request;
    request.start = 1;
    request.end = 30;
    request.areas = {QRectF(90, 50, 440, 650)};
    request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    EXPECT_EQ(OVContentsLinker(document, request).run(), 1425);
    const QList<PlacedLink> made = links(1, 30, true);
    EXPECT_EQ(made.size(), 1425);
    EXPECT_EQ(unmatched(made, theirs), 0);
    EXPECT_EQ(unmatched(theirs, made), 0);
}

// Its index is set in two columns between a running head and a page number,
// each entry ending in the labels of the pages it names; some entries are
// named like labels of the front matter ("I", "vi").
TEST_F(ManualTextLinking, eachIndexPageNumberGetsALinkToThePageOfThatLabel)
{
    const int first = 2335;
    const int last = 2414;
    const QList<PlacedLink> theirs = links(first, last, false);
    OVOutlineGenerationRequest request;
    request.start = first;
    request.end = last;
    request.areas = {QRectF(90, 100, 232, 600), QRectF(322, 100, 200, 600)};
    OVIndexLinker(document, request).run();
    const QList<PlacedLink> made = links(first, last, true);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto text = ExternalPDFTools::run(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-f"), QString::number(first + 1), QStringLiteral("-l"),
                                             QString::number(last + 1), QStringLiteral("%in"), QStringLiteral("-")},
                                            file.readAll());
    ASSERT_EQ(text.exitCode, 0) << text.output.toStdString();
    // pdftotext reads a number after a comma as an entry's page number; it
    // misses the ends of ranges and numbers it sets on lines of their own.
    EXPECT_GE(made.size(), text.output.count(QRegularExpression(QStringLiteral(",\\s+\\d+\\b"))));
    EXPECT_EQ(unmatched(theirs, made), 0);
    // "S version 4, 1937" names a topic whose 4 reads as a page number.
    EXPECT_EQ(unmatched(made, theirs), 1);
}

} // namespace
