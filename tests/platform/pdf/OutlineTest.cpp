/*
 * Tests a document's outline in three ways: as a tree in memory, as a tree saved with
 * dataRepresentation and opened again with makeWithData, and as raw entries of hand-written files
 * before and after a save. A reopened document has page objects of its own, so destinations read
 * from it are compared by page index, while those within one document are compared by page
 * pointer. The order of calls is often the point of a test: whether pages are removed, or the
 * outline is asked for, before or after a save decides what must come back.
 */
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "support/OutlineFixtures.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

namespace {

// Makes an item with no parent. The tests pass a null label for the root, which only holds the
// top-level items.
std::shared_ptr<PDFOutline> item(const QString &label)
{
    auto outline = std::make_shared<PDFOutline>();
    outline->setLabel(label);
    return outline;
}

TEST(Outline, TreeOperationsKeepParentsAndIndexes)
{
    auto root = item(QString());
    auto a = item("a"), b = item("b"), c = item("c");
    root->insertChildAtIndex(a, 0);
    root->insertChildAtIndex(c, 5); // clamped to the end
    // Inserted last but in the middle: c, which landed at index 1 after the clamp, must move on to
    // 2 by itself.
    root->insertChildAtIndex(b, 1);
    ASSERT_EQ(root->numberOfChildren(), 3);
    EXPECT_EQ(root->childAtIndex(1), b);
    // One past the last child gives null, not a failure.
    EXPECT_EQ(root->childAtIndex(3), nullptr);
    EXPECT_EQ(c->index(), 2);
    EXPECT_EQ(c->parent(), root.get());

    // Moving an item takes it out of its old parent.
    a->insertChildAtIndex(c, 0);
    EXPECT_EQ(root->numberOfChildren(), 2);
    EXPECT_EQ(c->parent(), a.get());
    EXPECT_EQ(c->index(), 0);
    // An item cannot become its own descendant.
    c->insertChildAtIndex(a, 0);
    // The refused insertion must leave both sides as they were. Had it gone through, a and c would
    // be each other's parent and a walk up the parents would never end.
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_EQ(c->numberOfChildren(), 0);

    // With c already moved below a, taking b out leaves a as the root's only child.
    b->removeFromParent();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(root->numberOfChildren(), 1);

    // Only the root is handed to the document. c, two levels down, must find it through its
    // parents, while the detached b finds none.
    PDFDocument document;
    document.setOutlineRoot(root);
    EXPECT_EQ(c->document(), &document);
    EXPECT_EQ(b->document(), nullptr);
}

TEST(Outline, RoundTripsThroughTheFile)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(5));
    ASSERT_TRUE(document);
    auto root = item(QString());
    // The dash lies outside Latin-1, so a label squeezed into that encoding would come back
    // changed.
    auto chapter = item(QStringLiteral("Chapter – ünïcode"));
    auto destination = std::make_shared<PDFDestination>(document->pageAtIndex(1), QPointF(20, 500));
    destination->setZoom(2);
    chapter->setDestination(destination);
    // A PDF keeps the open state in the sign of an item's /Count, which speaks of its descendants.
    // Both items checked for it therefore have children: chapter gets three below, and closed gets
    // "hidden".
    chapter->setIsOpen(true);
    root->insertChildAtIndex(chapter, 0);

    auto url = item("url");
    url->setAction(std::make_shared<PDFActionURL>(QUrl("https://example.org/a?b=c")));
    auto named = item("named");
    named->setAction(std::make_shared<PDFActionNamed>(kPDFActionNamedLastPage));
    auto closed = item("closed");
    // Only y is given. The missing x, and the zoom that is never set, must come back as
    // unspecified and not as 0, which would be a real position.
    closed->setDestination(
        std::make_shared<PDFDestination>(document->pageAtIndex(4), QPointF(kPDFDestinationUnspecifiedValue, 100)));
    closed->insertChildAtIndex(item("hidden"), 0);
    chapter->insertChildAtIndex(url, 0);
    chapter->insertChildAtIndex(named, 1);
    chapter->insertChildAtIndex(closed, 2);

    auto remote = item("remote");
    // The target page lies in another file, so it is given as a number, not as a page object. The
    // relative path must come back relative.
    remote->setAction(std::make_shared<PDFActionRemoteGoTo>(3, QPointF(10, 20), QUrl::fromLocalFile("other.pdf")));
    auto reset = item("reset");
    auto resetAction = std::make_shared<PDFActionResetForm>();
    resetAction->setFields({"name", "address"});
    resetAction->setFieldsIncludedAreCleared(false);
    reset->setAction(resetAction);
    auto goTo = item("goto");
    // Same kind of target as the chapter's, but wrapped in an action: it must be read back through
    // action().
    goTo->setAction(std::make_shared<PDFActionGoTo>(
        std::make_shared<PDFDestination>(document->pageAtIndex(2), QPointF(0, 0))));
    root->insertChildAtIndex(remote, 1);
    root->insertChildAtIndex(reset, 2);
    root->insertChildAtIndex(goTo, 3);
    document->setOutlineRoot(root);

    auto reopened = PDFDocument::makeWithData(document->dataRepresentation());
    ASSERT_TRUE(reopened);
    auto read = reopened->outlineRoot();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->numberOfChildren(), 4);
    auto readChapter = read->childAtIndex(0);
    EXPECT_EQ(readChapter->label(), chapter->label());
    EXPECT_TRUE(readChapter->isOpen());
    ASSERT_TRUE(readChapter->destination());
    EXPECT_EQ(reopened->indexForPage(readChapter->destination()->page().get()), 1);
    EXPECT_EQ(readChapter->destination()->point(), QPointF(20, 500));
    EXPECT_EQ(readChapter->destination()->zoom(), 2);
    ASSERT_EQ(readChapter->numberOfChildren(), 3);

    // The cast gives null for an action of another kind, so the assertion stops the test before
    // the pointer is used.
    auto readUrl = std::dynamic_pointer_cast<PDFActionURL>(readChapter->childAtIndex(0)->action());
    ASSERT_TRUE(readUrl);
    EXPECT_EQ(readUrl->URL(), QUrl("https://example.org/a?b=c"));
    auto readNamed = std::dynamic_pointer_cast<PDFActionNamed>(readChapter->childAtIndex(1)->action());
    ASSERT_TRUE(readNamed);
    EXPECT_EQ(readNamed->name(), kPDFActionNamedLastPage);
    auto readClosed = readChapter->childAtIndex(2);
    EXPECT_FALSE(readClosed->isOpen());
    EXPECT_EQ(readClosed->numberOfChildren(), 1);
    EXPECT_EQ(readClosed->destination()->point().x(), kPDFDestinationUnspecifiedValue);
    EXPECT_EQ(readClosed->destination()->point().y(), 100);
    EXPECT_EQ(readClosed->destination()->zoom(), kPDFDestinationUnspecifiedValue);

    auto readRemote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(read->childAtIndex(1)->action());
    ASSERT_TRUE(readRemote);
    EXPECT_EQ(readRemote->pageIndex(), 3);
    EXPECT_EQ(readRemote->point(), QPointF(10, 20));
    EXPECT_EQ(readRemote->URL().toLocalFile(), QStringLiteral("other.pdf"));
    auto readReset = std::dynamic_pointer_cast<PDFActionResetForm>(read->childAtIndex(2)->action());
    ASSERT_TRUE(readReset);
    EXPECT_EQ(readReset->fields(), (QStringList{"name", "address"}));
    EXPECT_FALSE(readReset->fieldsIncludedAreCleared());
    auto readGoTo = std::dynamic_pointer_cast<PDFActionGoTo>(read->childAtIndex(3)->action());
    ASSERT_TRUE(readGoTo && readGoTo->destination());
    EXPECT_EQ(reopened->indexForPage(readGoTo->destination()->page().get()), 2);
}

// An item outlives its target: after the save it still has its place and label, but no
// destination.
TEST(Outline, DestinationsToRemovedPagesAreDropped)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(2));
    ASSERT_TRUE(document);
    auto root = item(QString());
    auto toRemoved = item("gone");
    // Made while page 1 still exists, since the page is fetched by its index and the removal comes
    // later.
    toRemoved->setDestination(std::make_shared<PDFDestination>(document->pageAtIndex(1), QPointF(0, 0)));
    root->insertChildAtIndex(toRemoved, 0);
    document->setOutlineRoot(root);
    document->removePageAtIndex(1);
    auto reopened = PDFDocument::makeWithData(document->dataRepresentation());
    ASSERT_TRUE(reopened && reopened->outlineRoot());
    ASSERT_EQ(reopened->outlineRoot()->numberOfChildren(), 1);
    EXPECT_EQ(reopened->outlineRoot()->childAtIndex(0)->label(), QStringLiteral("gone"));
    EXPECT_EQ(reopened->outlineRoot()->childAtIndex(0)->destination(), nullptr);
}

// A file's items are read as they are asked for; what is read after pages
// moved or went must still lead where the file said when the outline was
// first asked for, and a save must write the items never looked at.
TEST(Outline, ItemsReadLateLeadWhereTheFileSaidAndAreWritten)
{
    // Asking for the outline here is part of the test: it comes before the pages move, and so
    // settles which pages the items read later must lead to.
    auto document = PDFDocument::makeWithData(OutlineFixtures::fileWithOutline(false));
    ASSERT_TRUE(document && document->outlineRoot());
    const std::shared_ptr<PDFOutline> part = document->outlineRoot()->childAtIndex(0);
    ASSERT_TRUE(part);
    // Held as pointers, because after the removal and the exchange an index no longer names the
    // same page.
    const auto first = document->pageAtIndex(0), second = document->pageAtIndex(1), third = document->pageAtIndex(2);
    document->removePageAtIndex(1);
    document->exchangePageAtIndexWithPageAtIndex(0, 1); // third, first

    // Each leading dot is one level of depth: Second and Third are children of Part, and Deep is a
    // child of Second.
    EXPECT_EQ((OutlineFixtures::labels(document->outlineRoot())), (QStringList{"Part", ".Second", "..Deep", ".Third"}));
    EXPECT_FALSE(part->isOpen());
    EXPECT_TRUE(part->childAtIndex(0)->isOpen());
    ASSERT_TRUE(part->destination());
    EXPECT_EQ(part->destination()->page(), first);
    const auto toSecond = part->childAtIndex(0)->destination();
    ASSERT_TRUE(toSecond);
    // In memory the destination still leads to the removed page; it is lost only in the written
    // file, as checked below.
    EXPECT_EQ(toSecond->page(), second);
    EXPECT_EQ(toSecond->point().y(), 50);
    const auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(part->childAtIndex(1)->action());
    ASSERT_TRUE(goTo && goTo->destination());
    EXPECT_EQ(goTo->destination()->page(), third);

    // A second document in which only the root is asked for before saving, so the save itself has
    // to fetch the items below it.
    auto fresh = PDFDocument::makeWithData(OutlineFixtures::fileWithOutline(false));
    ASSERT_TRUE(fresh && fresh->outlineRoot());
    fresh->removePageAtIndex(1);
    auto reopened = PDFDocument::makeWithData(fresh->dataRepresentation());
    ASSERT_TRUE(reopened && reopened->outlineRoot());
    const std::shared_ptr<PDFOutline> written = reopened->outlineRoot()->childAtIndex(0);
    EXPECT_EQ((OutlineFixtures::labels(reopened->outlineRoot())), (QStringList{"Part", ".Second", "..Deep", ".Third"}));
    EXPECT_EQ(written->childAtIndex(0)->destination(), nullptr); // its page is not written
    ASSERT_TRUE(written->childAtIndex(0)->childAtIndex(0)->destination());
    // Deep leads to the third page, which has index 1 once the second is gone.
    EXPECT_EQ(reopened->indexForPage(written->childAtIndex(0)->childAtIndex(0)->destination()->page().get()), 1);
}

// Each item of a one-page file leading to the page with view, and the views
// of the outline's items as a file gives them back, page left out.
QByteArray outlineWithViews(const QList<QByteArray> &views)
{
    // An object's number is its place in the list, counted from 1. The fourth, the outline's root,
    // is left empty here and filled in after the items.
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", {}};
    // Nine views give the objects 5 to 13. At least one view is needed: with none, last would be
    // 4, the root itself.
    const int first = 5, last = first + int(views.size()) - 1;
    for (int index = 0; index < views.size(); ++index) {
        const int number = first + index;
        QByteArray entry = "<< /Title (" + views[index] + ") /Parent 4 0 R /Dest [3 0 R " + views[index] + "]";
        // The first item gets no /Prev and the last no /Next, which is how a reader finds the ends
        // of the chain.
        if (number > first)
            entry += " /Prev " + QByteArray::number(number - 1) + " 0 R";
        if (number < last)
            entry += " /Next " + QByteArray::number(number + 1) + " 0 R";
        objects.append(entry + " >>");
    }
    objects[3] = "<< /Type /Outlines /First " + QByteArray::number(first) + " 0 R /Last " + QByteArray::number(last)
                 + " 0 R /Count " + QByteArray::number(views.size()) + " >>";
    return PDFFixtures::rawPDF(objects);
}

// Reads the bytes with QPDF directly, so that the entries are seen as they stand in the file and
// not as PDFDocument understands them. Only top-level items are walked.
QList<QByteArray> viewsOfOutline(const QByteArray &pdf)
{
    QPDF file;
    // QPDF reads from this memory without copying it, so pdf must stay alive as long as file does.
    file.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
    QList<QByteArray> views;
    // A missing /Next comes back as a null object, which is no dictionary, and so ends the loop.
    for (QPDFObjectHandle item = file.getRoot().getKey("/Outlines").getKey("/First"); item.isDictionary();
         item = item.getKey("/Next")) {
        std::vector<QPDFObjectHandle> dest = item.getKey("/Dest").getArrayAsVector();
        QByteArrayList parts;
        // Starts at 1 to skip the page reference, whose object number a save may change: [3 0 R
        // /FitH 700] gives "/FitH 700".
        for (size_t index = 1; index < dest.size(); ++index)
            parts.append(QByteArray::fromStdString(dest[index].unparse()));
        views.append(parts.join(' '));
    }
    return views;
}

TEST(Outline, DestinationsNobodyChangedAreWrittenAsRead)
{
    const QList<QByteArray> views = {"/Fit",   "/FitB",       "/FitH 700",           "/FitH null",
                                     "/FitV 72", "/FitBH 650", "/FitBV 36",           "/FitR 10 20 300 400",
                                     "/XYZ 72 720 1.5"};
    auto document = PDFDocument::makeWithData(outlineWithViews(views));
    ASSERT_TRUE(document && document->outlineRoot());
    EXPECT_EQ(viewsOfOutline(document->dataRepresentation()), views);

    // A zoom given is a view of a point and zoom.
    document->outlineRoot()->childAtIndex(2)->destination()->setZoom(2);
    // Item 2 was "/FitH 700", which has a height but no x. With the zoom of 2 it becomes /XYZ,
    // with null for the x.
    EXPECT_EQ(viewsOfOutline(document->dataRepresentation()).at(2), "/XYZ null 700 2");
}

TEST(Outline, ReadsRealWorldOutlinesWithNamedDestinations)
{
    auto document = PDFDocument::makeWithURL(TestEnvironment::corpusFile("latex-pdftex-outline.pdf"));
    ASSERT_TRUE(document && document->outlineRoot());
    ASSERT_GT(document->outlineRoot()->numberOfChildren(), 0);
    int withPage = 0;
    // A std::function, because the lambda has to call itself by name to go down the tree. An item
    // counts whether its page is reached by a destination or by a go-to action.
    std::function<void(const PDFOutline &)> visit = [&](const PDFOutline &outline) {
        for (int index = 0; index < outline.numberOfChildren(); ++index) {
            auto child = outline.childAtIndex(index);
            auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(child->action());
            if ((child->destination() && child->destination()->page())
                || (goTo && goTo->destination() && goTo->destination()->page()))
                ++withPage;
            visit(*child);
        }
    };
    visit(*document->outlineRoot());
    EXPECT_GT(withPage, 0);
}

} // namespace

// The window asks before the outline is read whether there is one; the
// answer must agree with the outline read later, and with one set since.
TEST(Outline, HasAnOutlineAnswersAsTheOutlineReadWould)
{
    auto plain = PDFDocument::makeWithData(PDFFixtures::textPDF(2));
    ASSERT_TRUE(plain);
    // Asked before outlineRoot(), so the answer cannot lean on an outline already read.
    EXPECT_FALSE(plain->hasOutlineRoot());
    EXPECT_FALSE(plain->outlineRoot());

    auto root = item(QString());
    root->insertChildAtIndex(item(QStringLiteral("Chapter")), 0);
    plain->setOutlineRoot(root);
    EXPECT_TRUE(plain->hasOutlineRoot());

    auto withOutline = PDFDocument::makeWithData(plain->dataRepresentation());
    ASSERT_TRUE(withOutline);
    EXPECT_TRUE(withOutline->hasOutlineRoot());
    EXPECT_TRUE(withOutline->outlineRoot());
    // The file still holds an outline, so the answer must follow what was set and not what the
    // file says.
    withOutline->setOutlineRoot(nullptr);
    EXPECT_FALSE(withOutline->hasOutlineRoot());
}
