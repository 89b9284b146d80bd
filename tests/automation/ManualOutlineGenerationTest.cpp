#include "AutomationFixtures.h"
#include "ManualDocumentTest.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVOutlineGenerator.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The reference manual, its table of contents on pages 2 to 31 below their
// running heads, with the outline it came with kept aside.
class ManualOutline : public ManualDocumentTest
{
protected:
    void SetUp() override
    {
        ManualDocumentTest::SetUp();
        if (!opened())
            return;
        original = held.pages().masterPDFDocument().outlineRoot();
        ASSERT_TRUE(original);
        held.pages().masterPDFDocument().setOutlineRoot(std::make_shared<PDFOutline>());

        request.start = 1;
        request.end = 30;
        request.areas = {QRectF(90, 50, 440, 650)};
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    }

    int pageOf(const PDFOutline &item) const
    {
        auto destination = item.destination();
        if (!destination && item.action() && item.action()->kind() == PDFAction::Kind::GoTo)
            destination = std::static_pointer_cast<PDFActionGoTo>(item.action())->destination();
        const auto page = destination ? destination->page() : nullptr;
        return page ? held.pages().masterPDFDocument().indexForPage(page.get()) : -1;
    }

    // Generated top-level items against the file's own, less "Contents": the
    // same titles (but for chapter numbers), children and pages.
    void expectTheFilesOutline(const std::shared_ptr<PDFOutline> &made)
    {
        ASSERT_EQ(made->numberOfChildren(), original->numberOfChildren() - 1);
        const QList<int> children{429, 1, 87, 71, 70, 98, 74, 12, 14, 310, 14, 13, 63, 154, 0};
        int misplaced = 0;
        int misnamed = 0;
        for (int index = 0; index < made->numberOfChildren(); ++index) {
            const auto item = made->childAtIndex(index);
            const auto theirs = original->childAtIndex(index + 1);
            EXPECT_EQ(item->label().remove(QRegularExpression(QStringLiteral("^\\d+ "))), theirs->label());
            EXPECT_EQ(pageOf(*item), pageOf(*theirs)) << theirs->label().toStdString();
            EXPECT_EQ(item->numberOfChildren(), children[index]) << theirs->label().toStdString();
            for (int child = 0; child < std::min(item->numberOfChildren(), theirs->numberOfChildren()); ++child) {
                misplaced += pageOf(*item->childAtIndex(child)) != pageOf(*theirs->childAtIndex(child));
                misnamed += item->childAtIndex(child)->label() != theirs->childAtIndex(child)->label();
            }
        }
        // The file's own item "format" of the base package leads to page 265,
        // its contents line (and link) to the utils entry of that name.
        EXPECT_LE(misplaced, 1);
        EXPECT_EQ(misnamed, 0);
    }

    std::shared_ptr<PDFOutline> original;
    OVOutlineGenerationRequest request;
};

TEST_F(ManualOutline, theTableOfContentsGivesTheFilesOwnOutlineSavedAndUndoneWhole)
{
    OVOutlineGenerator generator(document, request);
    const auto items = generator.tableOfContentsItems();
    generator.insertTableOfContentsItems(items, generator.pointsOnPages());
    const auto root = held.pages().masterPDFDocument().outlineRoot();
    expectTheFilesOutline(root);

    const QByteArray saved = held.pages().masterPDFDocument().dataRepresentation();
    const auto json = ExternalPDFTools::run(QStringLiteral("qpdf"),
                                            {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"),
                                             QStringLiteral("%in")},
                                            saved);
    ASSERT_EQ(json.exitCode, 0) << json.output.toStdString();
    const QJsonArray outlines =
        QJsonDocument::fromJson(json.output.toUtf8()).object().value(QStringLiteral("outlines")).toArray();
    ASSERT_EQ(outlines.size(), 15);
    EXPECT_EQ(outlines[0].toObject().value(QStringLiteral("title")).toString(), "1 The base package");
    EXPECT_EQ(outlines[0].toObject().value(QStringLiteral("kids")).toArray().size(), 429);
    EXPECT_EQ(outlines[14].toObject().value(QStringLiteral("title")).toString(), "Index");

    held.undo().undoManager().undo();
    EXPECT_EQ(root->numberOfChildren(), 0);
}

// The file's contents link their page numbers only: one item per link, in
// the order of the file's own items, each leading where its link leads.
TEST_F(ManualOutline, theLinksOfTheTableOfContentsGiveAnItemForEachOfTheFilesOwn)
{
    OVOutlineGenerator(document, request).insertItemsFromLinks();
    const auto made = held.pages().masterPDFDocument().outlineRoot();
    QList<int> theirs;
    for (int index = 1; index < original->numberOfChildren(); ++index) {
        theirs.append(pageOf(*original->childAtIndex(index)));
        for (int child = 0; child < original->childAtIndex(index)->numberOfChildren(); ++child)
            theirs.append(pageOf(*original->childAtIndex(index)->childAtIndex(child)));
    }
    ASSERT_EQ(made->numberOfChildren(), theirs.size());
    int misplaced = 0;
    for (int index = 0; index < made->numberOfChildren(); ++index)
        misplaced += pageOf(*made->childAtIndex(index)) != theirs[index];
    // "format" of the base package, whose link and own item disagree.
    EXPECT_LE(misplaced, 1);
}

} // namespace
