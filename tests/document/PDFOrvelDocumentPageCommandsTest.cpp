/*
 * Exercises the undoable commands that reorder, rotate, label and resize the pages of a PDF
 * document, along with the names those commands give their undo steps. Most tests run a command
 * inside step(), compare the page state, then undo and compare again; one step() is expected to
 * undo as a single unit, even when several commands run in it. Setup usually calls the page
 * setters directly, which record no undo step, so undoing returns to the prepared state and not to
 * the freshly loaded one. Tests that need another page count, a second document or fresh settings
 * build their own document instead of using the shared one.
 */
#include "DocumentCommandFixtures.h"

#include "document/BoxCommands.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentSettingsContext.h"
#include "document/OVMediaBoxTemplate.h"
#include "document/PageCommands.h"
#include "document/PDFOrvelDocument.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <QSignalSpy>

namespace {

// The media box the shared pages start with, in points. It is also what their crop and trim boxes
// report until something smaller is set.
const QRectF kLetter(0, 0, 612, 792);

class PageCommandsTest : public DocumentCommandTest
{
protected:
    // Returns raw pointers so that two orders compare by page identity. A copy with equal content
    // therefore counts as a different page.
    QList<OVPDFPage *> order()
    {
        QList<OVPDFPage *> pages;
        for (int index = 0; index < held.pages().masterPDFDocument().pageCount(); ++index)
            pages.append(page(index).get());
        return pages;
    }

    // Relies on the shared document holding three pages.
    QList<std::shared_ptr<OVPDFPage>> allPages() { return {page(0), page(1), page(2)}; }
    BoxCommands &boxes() { return held.families().boxCommands(); }
    PageCommands &pages() { return held.families().pageCommands(); }
};

} // namespace

// Each case starts from the original order and has to leave it that way for the next one.
TEST_F(PageCommandsTest, insertingRemovingAndMovingPagesAreUndoneToTheFormerOrderAndBoxes)
{
    const QList<OVPDFPage *> original = order();
    // Set before any command runs, so that the checks in the loop show a removed page coming back
    // with its own boxes and not as a fresh page.
    page(1)->setBoundsForBox(QRectF(10, 10, 300, 300), PDFDisplayBox::Crop);
    // Both insert cases use this same copy. That works only because the first case ends with an
    // undo that unlists it: inserting a page that is already in the document is expected to do
    // nothing.
    const std::shared_ptr<OVPDFPage> copy = std::static_pointer_cast<OVPDFPage>(page(0)->copy());

    struct Case
    {
        const char *name;
        std::function<void()> command;
        QList<OVPDFPage *> after;
    };
    // With three pages, index 3 is valid for inserting, where it means append, but is past the end
    // for removing and moving. A move's target is the index the page has afterwards: moving 0 to 2
    // turns pages 0, 1, 2 into 1, 2, 0.
    const Case cases[] = {
        {"insert", [&] { pages().undoableInsertPageAtIndex(copy, 1); },
         {original[0], copy.get(), original[1], original[2]}},
        {"insert at the end", [&] { pages().undoableInsertPageAtIndex(copy, 3); },
         {original[0], original[1], original[2], copy.get()}},
        {"remove", [&] { pages().undoableRemovePageAtIndex(1); }, {original[0], original[2]}},
        {"move down", [&] { pages().undoableMovePageFromIndexToIndex(0, 2); },
         {original[1], original[2], original[0]}},
        {"move up", [&] { pages().undoableMovePageFromIndexToIndex(2, 0); },
         {original[2], original[0], original[1]}},
        {"remove past the end", [&] { pages().undoableRemovePageAtIndex(3); }, original},
        {"move past the end", [&] { pages().undoableMovePageFromIndexToIndex(0, 3); }, original},
        {"insert a page already listed", [&] { pages().undoableInsertPageAtIndex(page(2), 0); }, original},
    };
    for (const Case &c : cases) {
        step(c.command);
        EXPECT_EQ(order(), c.after) << c.name;
        // Cases expected to change nothing skip the undo round trip. The others go undo, redo,
        // undo, so that redo is checked too and the list ends in its original order.
        if (c.after != original) {
            undo().undo();
            EXPECT_EQ(order(), original) << c.name;
            undo().redo();
            EXPECT_EQ(order(), c.after) << c.name;
            undo().undo();
        }
        EXPECT_EQ(order(), original) << c.name;
        EXPECT_EQ(original[1]->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 10, 300, 300)) << c.name;
        // After a removal is undone, the page must point to its document again, not merely be back
        // in the list.
        EXPECT_EQ(original[1]->document(), &held.pages().masterPDFDocument()) << c.name;
    }
}

// Removing the page and dropping the links to it must form one step, since a single undo has to
// restore both the page count and the annotation.
TEST_F(PageCommandsTest, removingAPageTakesAwayTheLinksToItAndUndoPutsThemBack)
{
    const auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 20));
    // The link sits on page 0 and points to page 2, so the command has to search the remaining
    // pages for links, not just the page being removed.
    link->setDestination(std::make_shared<PDFDestination>(page(2), QPointF(0, 792)));
    page(0)->addAnnotation(link);

    step([&] { pages().undoableRemovePageAtIndex(2); });
    EXPECT_FALSE(page(0)->annotations().contains(link));
    undo().undo();
    EXPECT_TRUE(page(0)->annotations().contains(link));
    EXPECT_EQ(held.pages().masterPDFDocument().pageCount(), 3);
}

TEST_F(PageCommandsTest, rotatingIsUndoneByTheOppositeTurn)
{
    step([&] { pages().undoableRotatePageBy(page(0), 90); });
    EXPECT_EQ(page(0)->rotation(), 90);
    undo().undo();
    EXPECT_EQ(page(0)->rotation(), 0);
    undo().redo();
    EXPECT_EQ(page(0)->rotation(), 90);
}

// Step names count pages from 1, so index 2 reads as page 3.
TEST_F(PageCommandsTest, contentScalingStepsAreNamedAfterThePageNumber)
{
    struct Case
    {
        std::function<void()> command;
        QString name;
    };
    const Case cases[] = {
        {[&] { boxes().undoableSetPageScalesToCurrentMediaBox(page(2), true); },
         QStringLiteral("Turn content scaling of page 3 on")},
        {[&] { boxes().undoableSetPageScalesToCurrentMediaBox(page(0), false); },
         QStringLiteral("Turn content scaling of page 1 off")},
        {[&] { boxes().undoableSetPageScalesProportionatelyToCurrentMediaBox(page(1), true); },
         QStringLiteral("Turn proportionate content scaling of page 2 on")},
        {[&] { boxes().undoableSetPageProportionateContentScalingAlignment(page(1), 2); },
         QStringLiteral("Set proportionate content scaling alignment of page 2")},
    };
    for (const Case &c : cases) {
        step(c.command);
        EXPECT_EQ(undo().undoActionName(), c.name);
    }
    EXPECT_TRUE(page(2)->scalesToCurrentMediaBox());
    EXPECT_EQ(page(1)->proportionateScalingAlignment(), 2);
    // The change to page index 2 was the first of four steps, so it takes four undos to reach it.
    // This also shows that each command recorded a step of its own.
    for (int i = 0; i < 4; ++i)
        undo().undo();
    EXPECT_FALSE(page(2)->scalesToCurrentMediaBox());
    EXPECT_FALSE(page(1)->scalesProportionately());
    EXPECT_EQ(page(1)->proportionateScalingAlignment(), 0);
}

// The page starts at letter size, and each case is undone before the next, so every name is worked
// out against the same media box.
TEST_F(PageCommandsTest, boxStepsNameTheBoxThePageAndItsPlaceInTheMediaBox)
{
    struct Case
    {
        QRectF bounds;
        PDFDisplayBox box;
        QString name;
    };
    // The first two numbers in a name are the box's origin, with -5 shown as 0. For crop and trim,
    // the last two are the media size less the box size: 612 - 592 = 20 and 792 - 772 = 20, or 612
    // - 600 = 12 and 792 - 700 = 92. A media box shows its own width and height instead. The name
    // uses the requested rect, while the stored trim box is cut to (0, 0, 595, 700).
    const Case cases[] = {
        {QRectF(10, 10, 592, 772), PDFDisplayBox::Crop, QStringLiteral("Set Crop Box of page 2 to (10pt 10pt 20pt 20pt)")},
        {QRectF(-5, 0, 600, 700), PDFDisplayBox::Trim, QStringLiteral("Set Trim Box of page 2 to (0pt 0pt 12pt 92pt)")},
        {QRectF(0, 0, 500, 700), PDFDisplayBox::Media, QStringLiteral("Set Media Box of page 2 to (0pt 0pt 500pt 700pt)")},
    };
    for (const Case &c : cases) {
        const QRectF before = page(1)->boundsForBox(c.box);
        step([&] { boxes().undoableSetBoundsForBoxOfPage(c.bounds, c.box, page(1)); });
        EXPECT_EQ(undo().undoActionName(), c.name);
        // The page keeps a secondary box inside its media box.
        EXPECT_EQ(page(1)->boundsForBox(c.box), c.bounds.intersected(kLetter));
        undo().undo();
        EXPECT_EQ(page(1)->boundsForBox(c.box), before);
    }
    // Without a page there is no media box to measure against, so the name is empty. A box number
    // outside the known ones gets a fallback text.
    EXPECT_EQ(boxes().actionNameForBoundsOfBoxOfPage(kLetter, PDFDisplayBox::Crop, nullptr), QString());
    EXPECT_EQ(BoxCommands::nameOfDisplayBox(7), QStringLiteral("Invalid Display Box"));
}

TEST_F(PageCommandsTest, aMediaBoxChangeWhileAnotherBoxIsShownOffersTheMediaBoxOnceARun)
{
    // The notice is remembered across documents, so an earlier test could already have used it up.
    // Forgetting it first makes the result independent of test order.
    BoxCommands::forgetMediaBoxMismatchNotice();
    held.whole().setDisplayBox(int(PDFDisplayBox::Crop));
    // Answer 0 picks the first button offered, which switches to the media box.
    prompt.answer = 0;
    // Changing the box that is currently shown is no mismatch, so no question may appear, and the
    // one notice is still available for the next step.
    step([&] { boxes().undoableSetBoundsForBoxOfPage(QRectF(0, 0, 600, 700), PDFDisplayBox::Crop, page(0)); });
    EXPECT_TRUE(prompt.questions.isEmpty());

    step([&] { boxes().undoableSetBoundsForBoxOfPage(QRectF(0, 0, 600, 700), PDFDisplayBox::Media, page(0)); });
    // Has to be an assertion that stops the test, because the next line reads the first question.
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_TRUE(prompt.questions.first().startsWith(QStringLiteral("Display Box Mismatch")));
    EXPECT_EQ(prompt.offeredButtons, (QStringList{QStringLiteral("Switch To Media Box"),
                                                  QStringLiteral("Stick With Current Box")}));
    EXPECT_EQ(held.whole().displayBox(), PDFDisplayBox::Media);

    // A second document with its own prompt meets the same mismatch. It stays silent and keeps
    // showing the crop box, because the notice was already given to the first document.
    TestDefaults otherDefaults;
    PDFOrvelDocument other(otherDefaults.defaults);
    AnsweringPrompt otherPrompt;
    other.setPrompt(&otherPrompt);
    ASSERT_TRUE(other.masterPDFDocument().loadData(PDFFixtures::textPDF(1)));
    other.setDisplayBox(int(PDFDisplayBox::Crop));
    other.boxCommands().setBoundsForBoxOfPage(QRectF(0, 0, 100, 100), PDFDisplayBox::Media,
                                              other.masterPDFDocument().orvelPageAtIndex(0));
    EXPECT_TRUE(otherPrompt.questions.isEmpty());
    EXPECT_EQ(other.displayBox(), PDFDisplayBox::Crop);
}

// Mirroring goes by position within the selection, not by page index, and a page an even number of
// places from the source gets the box unmirrored.
TEST_F(PageCommandsTest, copyingABoxToSelectedPagesMirrorsEverySecondPageFromTheSourcesPlace)
{
    TestDefaults defaults;
    PDFOrvelDocument five(defaults.defaults);
    ASSERT_TRUE(five.masterPDFDocument().loadData(PDFFixtures::textPDF(5, QSizeF(612, 792))));
    // Leaves the explicit begin and end calls below to bound each step, so one undo covers all the
    // selected pages.
    five.undoManager().setGroupsByEvent(false);
    QList<std::shared_ptr<OVPDFPage>> pages;
    for (int index = 0; index < 5; ++index)
        pages.append(five.masterPDFDocument().orvelPageAtIndex(index));
    const QRectF trim(20, 30, 500, 700);
    // Swaps the left and right margins: 612 - 20 - 500 = 92. The vertical place is unchanged.
    const QRectF mirrored(92, 30, 500, 700);
    pages[1]->setBoundsForBox(trim, PDFDisplayBox::Trim);

    struct Case
    {
        QList<int> selection;
        bool mirror;
        QList<QRectF> expected; // by page index; a null rect: untouched
    };
    // Pages outside the selection keep reporting the full letter-size box as their trim box.
    const QRectF untouched = kLetter;
    // In the third case the source, page 1, is not selected. Page 2 is next to it by index but is
    // the second selected page, so it gets the plain box, while pages 0 and 3 on either side of it
    // in the selection are mirrored.
    const Case cases[] = {
        {{1, 2, 3, 4}, true, {untouched, trim, mirrored, trim, mirrored}},
        {{0, 1, 2, 3}, true, {mirrored, trim, mirrored, trim, untouched}},
        {{0, 2, 3}, true, {mirrored, trim, trim, mirrored, untouched}},
        {{0, 1, 2, 3, 4}, false, {trim, trim, trim, trim, trim}},
    };
    for (const Case &c : cases) {
        QList<std::shared_ptr<OVPDFPage>> selected;
        for (int index : c.selection)
            selected.append(pages[index]);
        five.undoManager().beginUndoGrouping();
        five.boxCommands().undoableSetDisplayBoxOfSelectedPagesToThatOfPage(PDFDisplayBox::Trim, pages[1], selected,
                                                                            c.mirror);
        five.undoManager().endUndoGrouping();
        EXPECT_EQ(five.undoManager().undoActionName(), QStringLiteral("Adjust Trim Box of selected pages"));
        for (int index = 0; index < 5; ++index)
            EXPECT_EQ(pages[index]->boundsForBox(PDFDisplayBox::Trim), c.expected[index])
                << "page " << index << " of selection " << c.selection.size();
        // Page 1 keeps its trim box after the undo because that box was set directly, before the
        // step.
        five.undoManager().undo();
        for (int index = 0; index < 5; ++index)
            EXPECT_EQ(pages[index]->boundsForBox(PDFDisplayBox::Trim), index == 1 ? trim : untouched);
    }
}

TEST_F(PageCommandsTest, aMirroredBoxStaysInsideAMediaBoxAwayFromTheOrigin)
{
    // The source media box spans 100 to 600 and the crop box 110 to 310, a left margin of 10.
    // Mirrored, that margin moves to the right: 600 - 10 - 200 = 390. The sum uses the source
    // page's media box; page 1's own would give 612 - 110 - 200 = 302.
    page(0)->setBoundsForBox(QRectF(100, 0, 500, 792), PDFDisplayBox::Media);
    page(0)->setBoundsForBox(QRectF(110, 0, 200, 792), PDFDisplayBox::Crop);
    step([&] {
        boxes().undoableSetDisplayBoxOfSelectedPagesToThatOfPage(PDFDisplayBox::Crop, page(0), allPages(), true);
    });
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Crop), QRectF(390, 0, 200, 792));
}

// The scaling switch and its alignment must travel with the media box in the same step, and one
// undo takes them back together. The source page keeps its values, which were set outside the
// step.
TEST_F(PageCommandsTest, copyingTheMediaBoxCarriesTheContentScalingToTheOtherPages)
{
    page(0)->setBoundsForBox(QRectF(0, 0, 400, 400), PDFDisplayBox::Media);
    page(0)->setScalesToCurrentMediaBox(true);
    page(0)->setProportionateScalingAlignment(2);
    step([&] { boxes().undoableSetMediaBoxOfSelectedPagesToThatOfPage(PDFDisplayBox::Media, page(0), allPages()); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Adjust Media Box of selected pages"));
    for (int index : {1, 2}) {
        EXPECT_EQ(page(index)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 400, 400));
        EXPECT_TRUE(page(index)->scalesToCurrentMediaBox());
        EXPECT_EQ(page(index)->proportionateScalingAlignment(), 2);
    }
    undo().undo();
    EXPECT_EQ(page(2)->boundsForBox(PDFDisplayBox::Media), kLetter);
    EXPECT_FALSE(page(2)->scalesToCurrentMediaBox());
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 400, 400));
}

TEST_F(PageCommandsTest, templatesGiveTheMediaBoxOrMarginsAroundAnotherBox)
{
    page(0)->setBoundsForBox(QRectF(20, 20, 572, 752), PDFDisplayBox::Bleed);
    page(1)->setBoundsForBox(QRectF(30, 40, 500, 600), PDFDisplayBox::Bleed);
    OVMediaBoxTemplate aroundBleed;
    aroundBleed.templateValuesType = OVMediaBoxTemplate::AroundBleedBox;
    // For a template around another box, these four numbers are margins and not a rectangle. Page
    // 0 gets 20 - 9 = 11 for its origin and 572 + 18 = 590 by 752 + 18 = 770 for its size. Each
    // page is measured from its own bleed box, so page 1 ends up different.
    aroundBleed.bounds = QRectF(9, 9, 9, 9);
    aroundBleed.scalesContents = true;
    OVMediaBoxTemplate fixed;
    // The default template type takes the bounds as the media box itself.
    fixed.bounds = QRectF(0, 0, 300, 400);
    OVMediaBoxTemplate unknown;
    unknown.templateValuesType = 5;

    step([&] { boxes().undoableSetMediaBoxOfSelectedPagesUsingTemplate(aroundBleed, {page(0), page(1)}); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Adjust Media Box of selected pages"));
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Media), QRectF(11, 11, 590, 770));
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Media), QRectF(21, 31, 518, 618));
    EXPECT_TRUE(page(1)->scalesToCurrentMediaBox());
    EXPECT_EQ(page(2)->boundsForBox(PDFDisplayBox::Media), kLetter);

    step([&] { boxes().undoableSetMediaBoxOfSelectedPagesUsingTemplate(fixed, {page(2)}); });
    EXPECT_EQ(page(2)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400));

    // Clears the earlier steps so that canUndo() reports on the unknown template alone, which must
    // neither change a page nor leave an empty step behind.
    undo().removeAllActions();
    step([&] { boxes().undoableSetMediaBoxOfSelectedPagesUsingTemplate(unknown, allPages()); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(page(2)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400));
}

// A request for -1 is stored as 0x7fffffff, so code reading the value back has to compare with
// that and not with -1.
TEST_F(PageCommandsTest, forcingNoDisplayBoxStoresTheNotFoundMarkAndUndoRestoresTheFormerBox)
{
    page(0)->setForcedDisplayBox(3);
    step([&] { boxes().undoableSetForcedDisplayBoxOfPage(-1, page(0)); });
    EXPECT_EQ(page(0)->forcedDisplayBox(), 0x7fffffff);
    undo().undo();
    EXPECT_EQ(page(0)->forcedDisplayBox(), 3);
}

// The page in view is the view's to show.
using DisplayBoxSwitchInView = DocumentInEditingViewTest;

TEST_F(DisplayBoxSwitchInView, switchingTheDisplayBoxShowsThePageAndIsUndone)
{
    const PDFDisplayBox before = held.whole().displayBox();
    // If the trim box were already shown, the switch would prove nothing.
    ASSERT_NE(before, PDFDisplayBox::Trim);
    step([&] { held.whole().undoableSwitchDisplayBox(PDFDisplayBox::Trim, page(2)); });
    EXPECT_EQ(held.whole().displayBox(), PDFDisplayBox::Trim);
    EXPECT_EQ(view.shownPage, page(2));
    undo().undo();
    EXPECT_EQ(held.whole().displayBox(), before);
}

TEST_F(PageCommandsTest, sourceNamesAndLabelsAreSetAndUndone)
{
    page(0)->setSourceName(QStringLiteral("a.pdf"));
    // Read before the step, so the undo check does not depend on which label the page started
    // with.
    const QString label = page(0)->privateLabel();
    step([&] {
        pages().undoableSetSourceNameOfPage(QStringLiteral("b.pdf"), page(0));
        pages().undoableSetLabelOfPage(QStringLiteral("iv"), page(0));
    });
    EXPECT_EQ(page(0)->sourceName(), QStringLiteral("b.pdf"));
    EXPECT_EQ(page(0)->privateLabel(), QStringLiteral("iv"));
    undo().undo();
    EXPECT_EQ(page(0)->sourceName(), QStringLiteral("a.pdf"));
    EXPECT_EQ(page(0)->privateLabel(), label);
}

TEST(PageSizing, everyPageGetsTheSizedMediaBoxPlacedByTheAlignment)
{
    struct Case {
        int mode;
        int alignment;
        bool scalesContents;
        QRectF original;
        QRectF expected;
    };
    const QRectF a4(0, 0, 595, 842);
    // Mode 1 takes the paper size, mode 2 the fixed size. Alignment decides where the size
    // difference goes: 595 - 842 = -247 and 842 - 1191 = -349. Alignment 3 leaves the origin
    // alone, 7 shifts it by both differences, 1 only vertically, 9 only horizontally, and 5 and 0
    // by half of each, -123.5 and -174.5. Alignment -1 also keeps the origin. With content scaling
    // on, alignment 7 causes no shift.
    const Case cases[] = {
        {1, 3, false, a4, QRectF(0, 0, 842, 1191)},
        {1, 5, false, a4, QRectF(-123.5, -174.5, 842, 1191)},
        {1, 0, false, a4, QRectF(-123.5, -174.5, 842, 1191)},
        {1, 7, false, a4, QRectF(-247, -349, 842, 1191)},
        {1, 1, false, a4, QRectF(0, -349, 842, 1191)},
        {1, 9, false, a4, QRectF(-247, 0, 842, 1191)},
        {1, -1, false, QRectF(10, 20, 595, 842), QRectF(10, 20, 842, 1191)},
        // The content keeps its place against the side it is aligned to
        // when the media box does not start at the origin.
        {1, 3, false, QRectF(10, 20, 595, 842), QRectF(10, 20, 842, 1191)},
        {1, 7, true, a4, QRectF(0, 0, 842, 1191)},
        {2, 3, false, a4, QRectF(0, 0, 300, 400)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " alignment " << c.alignment);
        TestDefaults test;
        AnsweringPrompt prompt;
        PDFOrvelDocument document(test.defaults);
        document.setPrompt(&prompt);
        ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(2, c.original.size())));
        // Sizing is worked out from a page's original media box, so the offset origins in the
        // cases have to be set there; loading supplies only a size.
        for (int index = 0; index < 2; ++index)
            document.masterPDFDocument().orvelPageAtIndex(index)->setOriginalBoundsForBox(c.original,
                                                                                         PDFDisplayBox::Media);
        document.setPaperSize(QSizeF(842, 1191));
        document.settings().pageSizingMode = c.mode;
        document.settings().mediaBoxAlignment = c.alignment;
        document.settings().pageSizingScaleContents = c.scalesContents;
        document.settings().fixedPageSize = QSizeF(300, 400);
        document.adjustAllMediaBoxes();
        for (int index = 0; index < 2; ++index) {
            const auto page = document.masterPDFDocument().orvelPageAtIndex(index);
            EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), c.expected);
            EXPECT_EQ(page->scalesToCurrentMediaBox(), c.scalesContents);
        }
    }
}

TEST_F(PageCommandsTest, sizingOffGivesChangedPagesTheirFirstMediaBoxBackAndLeavesTheOthers)
{
    // Changes the current media box but not the original one, which is what sizing mode 0 goes
    // back to.
    page(1)->setBoundsForBox(QRectF(0, 0, 300, 300), PDFDisplayBox::Media);
    held.settings().settings().pageSizingMode = 0;
    step([&] { held.whole().adjustAllMediaBoxes(); });
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Media), kLetter);
    undo().undo();
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 300));

    // Pages already as the settings ask record no step.
    undo().removeAllActions();
    // Puts the page back directly, without recording a step, so that the second adjustment finds
    // nothing to do.
    page(1)->setBoundsForBox(kLetter, PDFDisplayBox::Media);
    step([&] { held.whole().adjustAllMediaBoxes(); });
    EXPECT_FALSE(undo().canUndo());
}

// Sizing pages replaces their media box; a crop box that was the whole old
// page follows it, one set inside the page stays, and one undo brings back both.
TEST_F(PageCommandsTest, sizingTakesACropBoxOfTheWholePageAlong)
{
    const QRectF inside(50, 50, 200, 200);
    page(0)->setBoundsForBox(kLetter, PDFDisplayBox::Crop);
    page(1)->setBoundsForBox(inside, PDFDisplayBox::Crop);
    held.settings().settings().pageSizingMode = 2;
    held.settings().settings().mediaBoxAlignment = 3;
    held.settings().settings().fixedPageSize = QSizeF(595, 842);
    step([&] { held.whole().adjustAllMediaBoxes(); });
    // The full height of 842 shows that page 0's crop box was replaced: the old one merely cut to
    // the new media box would be 595 by 792. Page 1's crop box fits inside both sizes and stays as
    // it was.
    const QRectF a4(0, 0, 595, 842);
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Media), a4);
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Crop), a4);
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Crop), inside);
    undo().undo();
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Media), kLetter);
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Crop), kLetter);
    // Nothing is left to undo, so both boxes of both pages were changed within one step.
    EXPECT_FALSE(undo().canUndo());
}
