/*
 * Checks the stacking order of the shapes and annotations on a page: moving, reversing and
 * swapping entries, and which of these can be undone. The fixture gives the document a fake
 * delegate, whose undo manager, log and redisplay count show what the page reported. Annotations
 * are compared by pointer, so what is tested is the order of the very objects that were added.
 */
#include "FakeDocumentServices.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotation.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

using Annotations = QList<std::shared_ptr<PDFAnnotation>>;

class PageObjectListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(2));
        ASSERT_TRUE(document);
        services.undo.setGroupsByEvent(false);
        document->setDelegate(&services);
        page = document->orvelPageAtIndex(0);
        for (int index = 0; index < 3; ++index) {
            annotations.append(std::make_shared<PDFAnnotation>(QRectF(10 * index, 0, 5, 5)));
            page->addAnnotation(annotations.last());
        }
    }

    // Builds an expected list from positions in the order of adding, so order({2, 1, 0}) is the
    // reversed stack whatever the page holds at the time.
    Annotations order(std::initializer_list<int> indexes) const
    {
        Annotations ordered;
        for (int index : indexes)
            ordered.append(annotations[index]);
        return ordered;
    }

    // Declared before the document, and so destroyed after it, because the document is given a
    // pointer to it as its delegate.
    FakeDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
    std::shared_ptr<OVPDFPage> page;
    Annotations annotations;
};

TEST_F(PageObjectListsTest, ShapesMoveWithinTheStack)
{
    std::vector<std::shared_ptr<OVPageObject>> objects;
    for (const char *name : {"a", "b", "c"}) {
        objects.push_back(std::make_shared<FakePageObject>(name, nullptr));
        page->addShape(objects.back());
    }
    const struct {
        int from, to;
        OVPageObjectList expected;
    } moves[] = {
        {1, 1, {objects[0], objects[1], objects[2]}},
        {0, 2, {objects[1], objects[2], objects[0]}},
        {2, 0, {objects[0], objects[1], objects[2]}},
        {0, 3, {objects[0], objects[1], objects[2]}}, // past the end: nothing moves
        {-1, 0, {objects[0], objects[1], objects[2]}},
    };
    // Each move starts from the result of the one before. Moving 0 to 2 takes a out and puts it
    // last, giving b, c, a; moving 2 to 0 then restores a, b, c.
    for (const auto &move : moves) {
        page->moveShapeFromIndexToIndex(move.from, move.to);
        EXPECT_EQ(page->pageObjects(), move.expected) << move.from << " to " << move.to;
    }

    // The objects were made without a page, so the page they report afterwards comes from this
    // call.
    page->claimObjects();
    for (const auto &object : objects)
        EXPECT_EQ(object->page(), page.get());
    page->removeShape(objects[1]);
    EXPECT_EQ(page->pageObjects(), (OVPageObjectList{objects[0], objects[2]}));
    // The log has a single entry, from the removal: adding, moving and claiming log nothing.
    EXPECT_EQ(services.log, QStringList{"end editing"});
}

TEST_F(PageObjectListsTest, AnnotationsMoveWithinTheStack)
{
    page->moveAnnotationFromIndexToIndex(0, 2);
    EXPECT_EQ(page->annotations(), order({1, 2, 0}));
    page->moveAnnotationFromIndexToIndex(1, 1);
    EXPECT_EQ(page->annotations(), order({1, 2, 0}));
    page->moveAnnotationFromIndexToIndex(2, 9);
    EXPECT_EQ(page->annotations(), order({1, 2, 0}));
    // Unlike reversing and swapping, a plain move registers no undo step.
    EXPECT_FALSE(services.undo.canUndo());
}

TEST_F(PageObjectListsTest, ReversingTheLayeringIsUndoneAndRedone)
{
    // Clears the flag so that only the reversal can set it again.
    document->setDirty(false);
    page->reverseAnnotationLayering();
    EXPECT_EQ(page->annotations(), order({2, 1, 0}));
    EXPECT_EQ(services.undo.undoActionName(), "Reverse Annotation Sequence");
    EXPECT_TRUE(document->isDirty());
    EXPECT_EQ(services.redisplays, 1);
    services.undo.undo();
    EXPECT_EQ(page->annotations(), order({0, 1, 2}));
    services.undo.redo();
    EXPECT_EQ(page->annotations(), order({2, 1, 0}));
}

TEST_F(PageObjectListsTest, SwappingIsUndoableAndLeavesOtherPagesAlone)
{
    page->swapAnnotationWithAnnotation(annotations[0], annotations[2]);
    EXPECT_EQ(page->annotations(), order({2, 1, 0}));
    services.undo.undo();
    EXPECT_EQ(page->annotations(), order({0, 1, 2}));

    auto elsewhere = std::make_shared<PDFAnnotation>(QRectF(0, 0, 5, 5));
    document->orvelPageAtIndex(1)->addAnnotation(elsewhere);
    // An annotation that sits on another page leaves this order untouched, though the undo manager
    // still reports the swap's action name.
    page->swapAnnotationWithAnnotation(annotations[0], elsewhere);
    EXPECT_EQ(page->annotations(), order({0, 1, 2}));
    EXPECT_EQ(services.undo.undoActionName(), "Swap Annotation Sequence");
    page->swapAnnotationWithAnnotation(annotations[1], annotations[1]);
    EXPECT_EQ(page->annotations(), order({0, 1, 2}));
}

} // namespace
