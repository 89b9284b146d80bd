/*
 * The undoable setters for PDF actions are run through the document's undo manager, and the lookup
 * from an action back to the annotation or outline item that holds it is checked. Each setter must
 * change the action, mark the master document dirty, announce the change through DocumentSignals
 * and survive undo and redo. A last test needs no document: it covers the scripting view of a
 * remote destination, where an unspecified coordinate and zero stand for each other.
 */
#include "DocumentCommandFixtures.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"

#include "document/PDFAction_Extensions.h"
#include "document/DocumentSignals.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QSignalSpy>
#include <QVariant>

namespace {

// Adds to the shared command fixture a way to catch announcements and a builder for outline trees.
class PDFActionExtensions : public DocumentCommandTest
{
protected:
    // The actions announced while command ran.
    QList<PDFAction *> announced(const std::function<void()> &command)
    {
        // The spy is created before the command runs and lives only in this call, so earlier
        // announcements are not counted.
        QSignalSpy changes(&held.notices().documentSignals(), &DocumentSignals::objectAttributesChanged);
        command();
        QList<PDFAction *> actions;
        // The first signal argument is the changed action. Raw pointers are returned so that the
        // comparison is by identity, not by equal content.
        for (const QList<QVariant> &change : changes)
            actions.append(change.at(0).value<std::shared_ptr<PDFAction>>().get());
        return actions;
    }

    // Appends a new item as the last child and returns it, so that calls can be nested to build
    // deeper levels.
    std::shared_ptr<PDFOutline> addOutline(const std::shared_ptr<PDFOutline> &parent, const QString &label)
    {
        auto item = std::make_shared<PDFOutline>();
        item->setLabel(label);
        parent->insertChildAtIndex(item, parent->numberOfChildren());
        return item;
    }
};

TEST_F(PDFActionExtensions, SettersUndoRedoMarkTheMasterAndAnnounce)
{
    const QUrl oldURL(QStringLiteral("https://old.example/")), newURL(QStringLiteral("https://new.example/"));
    auto url = std::make_shared<PDFActionURL>(oldURL);
    // The two destinations differ in page and point, but the checks compare the shared pointers:
    // undo must bring back the very object that was set before.
    auto oldDestination = std::make_shared<PDFDestination>(page(0), QPointF(1, 2));
    auto newDestination = std::make_shared<PDFDestination>(page(2), QPointF(3, 4));
    auto goTo = std::make_shared<PDFActionGoTo>(oldDestination);
    // One remote action serves three cases. Each case ends with its new value in place, which is
    // harmless because the three change different fields.
    auto remote = std::make_shared<PDFActionRemoteGoTo>(2, QPointF(5, 6), oldURL);
    auto named = std::make_shared<PDFActionNamed>(kPDFActionNamedFind);
    auto reset = std::make_shared<PDFActionResetForm>();
    reset->setFields({QStringLiteral("a")});
    // The set, isNew and isOld lambdas capture the locals by reference, so they read the action's
    // state at the time they are called, not at the time the table is built.
    const struct {
        const char *name;
        std::shared_ptr<PDFAction> action;
        std::function<void()> set;
        std::function<bool()> isNew;
        std::function<bool()> isOld;
    } cases[] = {
        {"URL", url, [&] { undoableSetURL(held.pages(), held.undo(), held.viewLink(), url, newURL); },
         [&] { return url->URL() == newURL; }, [&] { return url->URL() == oldURL; }},
        {"destination", goTo,
         [&] { undoableSetDestination(held.pages(), held.undo(), held.viewLink(), goTo, newDestination); },
         [&] { return goTo->destination() == newDestination; }, [&] { return goTo->destination() == oldDestination; }},
        {"remote page", remote, [&] { undoableSetPageIndex(held.pages(), held.undo(), held.viewLink(), remote, 7); },
         [&] { return remote->pageIndex() == 7; }, [&] { return remote->pageIndex() == 2; }},
        {"remote point", remote,
         [&] { undoableSetPoint(held.pages(), held.undo(), held.viewLink(), remote, QPointF(8, 9)); },
         [&] { return remote->point() == QPointF(8, 9); }, [&] { return remote->point() == QPointF(5, 6); }},
        {"remote URL", remote, [&] { undoableSetURL(held.pages(), held.undo(), held.viewLink(), remote, newURL); },
         [&] { return remote->URL() == newURL; }, [&] { return remote->URL() == oldURL; }},
        {"name", named,
         [&] { undoableSetActionName(held.pages(), held.undo(), held.viewLink(), named, kPDFActionNamedPrint); },
         [&] { return named->name() == kPDFActionNamedPrint; }, [&] { return named->name() == kPDFActionNamedFind; }},
        {"fields", reset,
         [&] { undoableSetFields(held.pages(), held.undo(), held.viewLink(), reset, {QStringLiteral("b")}); },
         [&] { return reset->fields() == QStringList{QStringLiteral("b")}; },
         [&] { return reset->fields() == QStringList{QStringLiteral("a")}; }},
        {"fields cleared", reset,
         [&] { undoableSetFieldsIncludedAreCleared(held.pages(), held.undo(), held.viewLink(), reset, false); },
         [&] { return !reset->fieldsIncludedAreCleared(); }, [&] { return reset->fieldsIncludedAreCleared(); }},
    };
    for (const auto &change : cases) {
        SCOPED_TRACE(change.name);
        // The case before left the document dirty, so the flag is cleared to show that this setter
        // sets it again.
        held.pages().masterPDFDocument().setDirty(false);
        // The list must hold this one action exactly once; a setter that announced twice, or
        // announced another object, would fail here. Announcements made by undo and redo are not
        // checked.
        EXPECT_EQ(announced([&] { step(change.set); }), QList<PDFAction *>{change.action.get()});
        EXPECT_TRUE(change.isNew());
        EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());
        undo().undo();
        EXPECT_TRUE(change.isOld());
        undo().redo();
        EXPECT_TRUE(change.isNew());
    }
}

TEST_F(PDFActionExtensions, NegativeRemotePageIsRefused)
{
    auto remote = std::make_shared<PDFActionRemoteGoTo>(2, QPointF(), QUrl());
    // Page 2 is the starting value and -1 the refused one. The refusal must also leave nothing to
    // undo, even though step() opened and closed a group around the call.
    step([&] { undoableSetPageIndex(held.pages(), held.undo(), held.viewLink(), remote, -1); });
    EXPECT_EQ(remote->pageIndex(), 2);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(PDFActionExtensions, ContainerIsTheAnnotationOrOutlineItemOfTheVeryAction)
{
    auto linkAction = std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://example.com/")));
    auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 20));
    link->setMouseUpAction(linkAction);
    page(1)->addAnnotation(link);

    auto root = std::make_shared<PDFOutline>();
    auto group = addOutline(root, QStringLiteral("Group"));
    // "Deepest" lies three levels below the root, under Group and Inner, while "After the group"
    // is a top-level item behind that branch. A search has to go down the whole branch and then
    // carry on with the next sibling to find both.
    auto nested = addOutline(addOutline(group, QStringLiteral("Inner")), QStringLiteral("Deepest"));
    auto after = addOutline(root, QStringLiteral("After the group"));
    held.pages().masterPDFDocument().setOutlineRoot(root);
    // Both items get separate actions with the same page and point, so only the identity of the
    // action can tell which item holds it.
    for (const auto &item : {nested, after})
        item->setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page(0), QPointF())));

    // The link sits on the second page, so the lookup has to go past the first page's annotations.
    const OVActionContainer ofLink = actionContainer(*linkAction, {&held.pages()});
    EXPECT_EQ(ofLink.document, &held.pages());
    EXPECT_EQ(ofLink.annotation, link);
    for (const auto &item : {nested, after}) {
        SCOPED_TRACE(item->label().toStdString());
        const OVActionContainer found = actionContainer(*item->action(), {&held.pages()});
        EXPECT_EQ(found.outline, item);
        // A hit in the outline leaves the annotation empty, so a caller can tell the two kinds of
        // container apart.
        EXPECT_EQ(found.annotation, nullptr);
    }
    // An equal action that no one holds has no container.
    EXPECT_FALSE(actionContainer(*linkAction->copy(), {&held.pages()}));
}

// Works on an action by itself, without a document or undo. The point (unspecified, 40) reads as
// (0, 40), and writing (0, 12.5) stores (unspecified, 12.5), so a script that reads a point and
// writes it back does not turn an unspecified coordinate into a real zero.
TEST(PDFActionScripting, UnspecifiedCoordinatesReadAsZeroAndZeroStoresThem)
{
    const double unspecified = kPDFDestinationUnspecifiedValue;
    PDFActionRemoteGoTo remote(0, QPointF(unspecified, 40), QUrl());
    EXPECT_EQ(scriptingPoint(remote), QPointF(0, 40));
    setScriptingPoint(remote, QPointF(0, 12.5));
    EXPECT_EQ(remote.point(), QPointF(unspecified, 12.5));
    // A plain path goes in and a file URL comes out, so the text read back differs from the text
    // written.
    setScriptingURL(remote, QStringLiteral("/tmp/other.pdf"));
    EXPECT_EQ(scriptingURL(remote), QStringLiteral("file:///tmp/other.pdf"));
}

} // namespace
