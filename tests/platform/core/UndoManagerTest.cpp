/*
 * Checks how an undo manager gathers registered closures into steps, replays them and mirrors them
 * in a QUndoStack. A registration opens a step that stays open until endTurn() runs the event loop
 * or the explicit group around it ends, so the tests call endTurn() between changes that are to be
 * undone separately. History bundles a manager, a model and a log; its closures register
 * themselves again while they are replayed, and that is what fills the redo side. The mirror tests
 * start from three closed steps, move either the stack or the manager, and compare the two.
 */
#include "platform/core/UndoManager.h"
#include "platform/core/UndoManagerUndoableSet.h"

#include "platform/core/NotificationCenter.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QUndoStack>
#include <QUndoView>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Ends the current event-loop turn: the step it opened closes.
void endTurn()
{
    QCoreApplication::processEvents();
}

// A model with two undoable properties whose setters log every change, so a
// test sees the order in which undo and redo apply them.
struct Model
{
    // Undoing every step has to lead back to these starting values, a width of 0 and an empty
    // title.
    int width = 0;
    QString title;
    std::vector<QString> changes;

    int getWidth() const { return width; }
    void setWidth(int value)
    {
        width = value;
        changes.push_back(QStringLiteral("width=%1").arg(value));
    }
    QString getTitle() const { return title; }
    void setTitle(const QString &value)
    {
        title = value;
        changes.push_back(QStringLiteral("title=") + value);
    }
};

// A manager with a model to change and a log of what was undone.
struct History
{
    // The getter supplies the value that undo returns to. An empty name does not overwrite one
    // already given to the step: the naming cases set a name first, call this without one and
    // expect the name to stay.
    void setWidth(int value, const QString &name = QString())
    {
        undoableSet(manager, &model, &Model::getWidth, &Model::setWidth, value, name);
    }
    void setTitle(const QString &value)
    {
        undoableSet(manager, &model, &Model::getTitle, &Model::setTitle, value);
    }
    // Logs n when undone or redone, and registers itself again.
    void registerMark(int n, const void *target = nullptr)
    {
        // While an undo runs, the new registration lands on the redo side, and while a redo runs
        // it lands on the undo side, so a mark can be replayed back and forth. The target only
        // identifies the registration for removal by target; the closure never reads through it.
        manager.registerUndo(target, [this, n, target] {
            undone.push_back(n);
            registerMark(n, target);
        });
    }
    int undoAll()
    {
        // The loop ends because replayed marks register on the redo side and do not refill the
        // undo side. The result is the number of steps, not of registrations: two marks made in
        // one turn count as 1.
        int steps = 0;
        for (; manager.canUndo(); ++steps)
            manager.undo();
        return steps;
    }

    // Declared first and so destroyed last, after the model and the log its closures point to.
    // Closures may still be dropped at that point, but running one would touch destroyed members.
    UndoManager manager;
    Model model;
    std::vector<int> undone;
};

// With History as a base, test bodies reach the manager, the model and the helpers by their plain
// names. Tests that loop over cases make a separate History for each case instead.
class UndoManagerTest : public ::testing::Test, public History
{
};

TEST_F(UndoManagerTest, stepsFollowEventLoopTurnsAndExplicitGroups)
{
    struct Case
    {
        const char *name;
        std::function<void(History &)> script;
        // Compared both with the commands on the mirror stack and with the undo() calls needed to
        // empty the manager.
        int steps;
    };
    const std::vector<Case> cases = {
        {"two registrations in one turn", [](History &t) { t.registerMark(1), t.registerMark(2); }, 1},
        {"one registration in each of two turns",
         [](History &t) { t.registerMark(1), endTurn(), t.registerMark(2); }, 2},
        {"explicit group over three turns",
         [](History &t) {
             t.manager.beginUndoGrouping();
             // The explicit group is open across both turn ends, so marks 1 and 2 share a step.
             // Mark 3 comes after the group has closed and makes the second one.
             t.registerMark(1), endTurn(), t.registerMark(2), endTurn();
             t.manager.endUndoGrouping();
             endTurn();
             t.registerMark(3);
         },
         2},
        {"group nested in the turn's step keeps the step open past the turn",
         [](History &t) {
             // This mark opens the turn's own step, so the group that follows is nested in it and
             // the turn's end cannot close the step. Marks 1 to 3 become one step and mark 4
             // another.
             t.registerMark(1);
             t.manager.beginUndoGrouping();
             t.registerMark(2), endTurn(), t.registerMark(3);
             t.manager.endUndoGrouping();
             endTurn();
             t.registerMark(4);
         },
         2},
        {"grouping by event off: each registration is a step",
         [](History &t) {
             // With no turn to wait for and no group open, a registration closes its step at once,
             // so two marks in the same turn give two steps.
             t.manager.setGroupsByEvent(false);
             t.registerMark(1), t.registerMark(2);
         },
         2},
        {"grouping by event off: an explicit group is one step",
         [](History &t) {
             t.manager.setGroupsByEvent(false);
             t.manager.beginUndoGrouping();
             t.registerMark(1), t.registerMark(2);
             t.manager.endUndoGrouping();
         },
         1},
        {"an empty group leaves no step",
         [](History &t) {
             t.manager.beginUndoGrouping();
             // Naming a group is not a registration. The group still counts as empty and is
             // dropped together with its name.
             t.manager.setActionName(QStringLiteral("Nothing"));
             t.manager.endUndoGrouping();
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new History for each case, as the grouping mode and the recorded steps would otherwise
        // carry over into the next one. It hides the fixture's own members.
        History t;
        c.script(t);
        // Closes whatever the script left open, so that the counts below are of closed steps.
        endTurn();
        EXPECT_EQ(t.manager.groupingLevel(), 0);
        EXPECT_EQ(t.manager.undoStack()->count(), c.steps);
        EXPECT_EQ(t.undoAll(), c.steps);
        std::vector<int> expectedOrder;
        // Scripts number their marks 1, 2, 3 in order of registration, so the log has to count
        // down to 1. Three marks expect {3, 2, 1}; if mark 1 were lost, the log {3, 2} would be
        // compared with {2, 1} and fail.
        for (int n = int(t.undone.size()); n > 0; --n)
            expectedOrder.push_back(n);
        EXPECT_EQ(t.undone, expectedOrder) << "every registration undone once, last first";
    }
}

TEST_F(UndoManagerTest, nestedGroupsCloseAtTheOutermostEnd)
{
    // The first begin is itself the outermost group, with no turn step opened beneath it, which is
    // why two begins give level 2 and not 3.
    manager.beginUndoGrouping();
    manager.beginUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 2);
    registerMark(1);
    manager.endUndoGrouping();
    // Ending the inner group only lowers the level. The command reaches the stack when the level
    // returns to 0, so mark 2 still joins the same step.
    EXPECT_EQ(manager.groupingLevel(), 1);
    EXPECT_FALSE(manager.undoStack()->canUndo()) << "the step is still open";
    registerMark(2);
    manager.endUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_EQ(manager.undoStack()->count(), 1);

    manager.endUndoGrouping(); // unbalanced: ignored
    EXPECT_EQ(manager.groupingLevel(), 0);
    // A single undo replays both marks, the later one first, since the two groups made one step.
    manager.undo();
    EXPECT_EQ(undone, (std::vector<int>{2, 1}));
}

TEST_F(UndoManagerTest, undoClosesTheOpenOutermostGroupButNotANestedOne)
{
    // Opens the turn's step, so the explicit group below is nested and not outermost.
    registerMark(1);
    manager.beginUndoGrouping();
    registerMark(2);
    EXPECT_FALSE(manager.canUndo());
    manager.undo(); // refused while the nested group is open
    EXPECT_TRUE(undone.empty());

    // Now only the turn's step is open. That one counts as undoable because undo() closes it
    // first, so both marks are replayed without the turn having ended.
    manager.endUndoGrouping();
    EXPECT_TRUE(manager.canUndo());
    manager.undo(); // before the turn ends
    EXPECT_EQ(undone, (std::vector<int>{2, 1}));
    EXPECT_EQ(manager.groupingLevel(), 0);
}

TEST_F(UndoManagerTest, undoAndRedoReplayThroughTheSameSetters)
{
    // The first step takes the width from 0 to 5 and sets the title to A; the second takes the
    // width from 5 to 7.
    setWidth(5);
    setTitle(QStringLiteral("A"));
    endTurn();
    setWidth(7);
    endTurn();
    // Forgets the setter calls made by the original changes, leaving only those made by the replay
    // to compare.
    model.changes.clear();

    manager.undo();
    EXPECT_EQ(model.width, 5);
    EXPECT_TRUE(manager.canRedo());
    manager.undo();
    EXPECT_EQ(model.width, 0);
    EXPECT_EQ(model.title, QString());
    EXPECT_FALSE(manager.canUndo());

    manager.redo();
    EXPECT_EQ(model.width, 5);
    EXPECT_EQ(model.title, QStringLiteral("A"));
    manager.redo();
    EXPECT_EQ(model.width, 7);
    EXPECT_FALSE(manager.canRedo());
    // One entry comes from undoing the second step, two from undoing the first in reverse, two
    // from redoing the first in its own order, and one from redoing the second.
    EXPECT_EQ(model.changes,
              (std::vector<QString>{"width=5", "title=", "width=0", "width=5", "title=A", "width=7"}))
        << "undo takes a step back last change first; redo replays it in its first order";

    // Both steps are applied again here, so the width goes from 7 to 5, to 0 and back to 5. This
    // catches steps that lose their place after a full round trip.
    manager.undo();
    manager.undo();
    manager.redo();
    EXPECT_EQ(model.width, 5) << "undo, undo, redo lands on the first step";
}

TEST_F(UndoManagerTest, theSetterHelperKeepsASharedTargetAliveForItsSteps)
{
    auto shared = std::make_shared<Model>();
    std::weak_ptr<Model> watch = shared;
    undoableSet(manager, shared, &Model::getWidth, &Model::setWidth, 4);
    // The getter and setter may also be any callables that take the model, not only member
    // functions.
    undoableSet(manager, shared, [](const Model &m) { return m.title; },
                [](Model &m, const QString &title) { m.setTitle(title); }, QStringLiteral("kept"));
    // Gives up the test's own reference. From here on only the registered closures keep the model
    // alive.
    shared.reset();
    endTurn();
    ASSERT_FALSE(watch.expired());
    manager.undo();
    // lock() gives a temporary reference that ends with the statement, so these checks do not
    // prolong the model's life and spoil the last one.
    EXPECT_EQ(watch.lock()->width, 0);
    EXPECT_EQ(watch.lock()->title, QString());
    manager.redo();
    EXPECT_EQ(watch.lock()->title, QStringLiteral("kept"));
    // After undo and redo the closures have been replaced by new ones that also hold the model.
    // Removing them releases the last reference, which shows that nothing else in the manager
    // keeps one.
    manager.removeAllActions();
    EXPECT_TRUE(watch.expired());
}

TEST_F(UndoManagerTest, aNewChangeDropsTheRedoSteps)
{
    // The first two steps set widths 1 and 2, and the undo leaves the second on the redo side,
    // where the change to 3 has to discard it.
    setWidth(1);
    endTurn();
    setWidth(2);
    endTurn();
    manager.undo();
    ASSERT_TRUE(manager.canRedo());

    setWidth(3);
    EXPECT_FALSE(manager.canRedo()) << "dropped at registration, before the step closes";
    endTurn();
    // The steps for widths 1 and 3 remain. Undoing 3 therefore returns to 1, the value in force
    // when it was set, and not to the dropped 2.
    EXPECT_EQ(manager.undoStack()->count(), 2);
    manager.undo();
    EXPECT_EQ(model.width, 1);
    manager.undo();
    EXPECT_EQ(model.width, 0);
}

TEST_F(UndoManagerTest, replayFlagsAndNotificationsTellWhichStepWasReplayed)
{
    std::vector<QString> seen;
    // Reads the flags and names at the moment of the call, so each entry shows the state that a
    // closure or an observer sees during the replay.
    const auto record = [&](const QString &event) {
        seen.push_back(QStringLiteral("%1 undoing=%2 redoing=%3 undoName=%4 redoName=%5")
                           .arg(event)
                           .arg(int(manager.isUndoing()))
                           .arg(int(manager.isRedoing()))
                           .arg(manager.undoActionName(), manager.redoActionName()));
    };
    manager.setActionName(QStringLiteral("Typing"));
    // The outer closure runs on undo and registers the inner one, which thereby becomes the redo.
    // The inner one registers nothing further.
    manager.registerUndo(&model, [&] {
        record(QStringLiteral("inverse"));
        manager.registerUndo(&model, [&] { record(QStringLiteral("inverse of inverse")); });
    });
    endTurn();
    QObject::connect(&manager, &UndoManager::didUndo, [&] { record(QStringLiteral("didUndo")); });
    QObject::connect(&manager, &UndoManager::didRedo, [&] { record(QStringLiteral("didRedo")); });
    ScopedObserver undoObserver = NotificationCenter::defaultCenter().observe(
        UndoManager::didUndoChangeNotification, &manager, [&](const Notification &) { record("posted undo"); });
    ScopedObserver redoObserver = NotificationCenter::defaultCenter().observe(
        UndoManager::didRedoChangeNotification, &manager, [&](const Notification &) { record("posted redo"); });

    manager.undo();
    manager.redo();
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_FALSE(manager.isRedoing());
    // The name has moved to the other side before the closure runs, and the flag stays set until
    // both the signal and then the posted notification have been delivered. Observers can rely on
    // isUndoing() and isRedoing() to tell which way the step went.
    EXPECT_EQ(seen, (std::vector<QString>{
                        "inverse undoing=1 redoing=0 undoName= redoName=Typing",
                        "didUndo undoing=1 redoing=0 undoName= redoName=Typing",
                        "posted undo undoing=1 redoing=0 undoName= redoName=Typing",
                        "inverse of inverse undoing=0 redoing=1 undoName=Typing redoName=",
                        "didRedo undoing=0 redoing=1 undoName=Typing redoName=",
                        "posted redo undoing=0 redoing=1 undoName=Typing redoName=",
                    }));
}

// What a document counts as a change: each new step once, neither a step
// that registered nothing nor the steps that undo and redo make.
TEST_F(UndoManagerTest, closingANewStepIsAnnouncedButNotAReplayOrAnEmptyGroup)
{
    // Counts the announcements from here on; the tests below read the running total, which is
    // never reset.
    QSignalSpy closed(&manager, &UndoManager::didCloseUndoGroup);
    setWidth(1);
    setWidth(2);
    EXPECT_EQ(closed.count(), 0) << "the turn's step is still open";
    endTurn();
    EXPECT_EQ(closed.count(), 1);
    // Neither the empty group nor the undo and redo after it may raise the count, which has to
    // stay at 1.
    manager.beginUndoGrouping();
    manager.endUndoGrouping();
    manager.undo();
    manager.redo();
    EXPECT_EQ(closed.count(), 1);
    manager.beginUndoGrouping();
    setTitle(QStringLiteral("a"));
    manager.beginUndoGrouping();
    setWidth(3);
    // Ends only the nested group, so nothing is announced yet. The title and the width belong to
    // one step, which the outermost end announces once.
    manager.endUndoGrouping();
    EXPECT_EQ(closed.count(), 1);
    manager.endUndoGrouping();
    EXPECT_EQ(closed.count(), 2);
}

TEST_F(UndoManagerTest, actionNamesStayWithTheirStepsThroughUndoAndRedo)
{
    struct Case
    {
        const char *name;
        std::function<void(History &)> script;
        QString expected;
    };
    // Every case ends with one new step on top of an earlier named one, so the same checks fit
    // them all.
    const std::vector<Case> cases = {
        {"named before the change", [](History &t) { t.manager.setActionName("Move objects"), t.setWidth(1); },
         "Move objects"},
        {"named after the change in the same turn",
         [](History &t) { t.setWidth(1), t.manager.setActionName("Typing"); }, "Typing"},
        {"renamed while open: the last name counts",
         [](History &t) {
             // The group keeps one step open across the turn's end. Both names go to that step,
             // and the second replaces the first.
             t.manager.beginUndoGrouping();
             t.manager.setActionName("Set line start"), t.setWidth(1), endTurn();
             t.manager.setActionName("Move objects"), t.setWidth(2);
             t.manager.endUndoGrouping();
         },
         "Move objects"},
        {"named by the setter helper", [](History &t) { t.setWidth(1, "Set line width"); }, "Set line width"},
        {"last closed step named when not grouping by event",
         [](History &t) {
             // The width's step is closed as soon as it is registered. With no step open, the name
             // goes to the one closed last.
             t.manager.setGroupsByEvent(false);
             t.setWidth(1);
             t.manager.setActionName("Insert page");
         },
         "Insert page"},
        {"unnamed", [](History &t) { t.setWidth(1); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        History t;
        // A named step underneath shows what the undo name falls back to once the script's step is
        // undone, and that the unnamed case does not inherit Earlier.
        t.setTitle("earlier step");
        t.manager.setActionName("Earlier");
        endTurn();
        c.script(t);
        endTurn();
        EXPECT_EQ(t.manager.undoActionName(), c.expected);
        // The stack's texts have to agree with the manager's names after each move, as the mirror
        // carries the names too.
        EXPECT_EQ(t.manager.undoStack()->undoText(), c.expected);
        t.manager.undo();
        EXPECT_EQ(t.manager.redoActionName(), c.expected);
        EXPECT_EQ(t.manager.undoActionName(), "Earlier");
        EXPECT_EQ(t.manager.undoStack()->redoText(), c.expected);
        t.manager.redo();
        EXPECT_EQ(t.manager.undoActionName(), c.expected);
        EXPECT_EQ(t.manager.redoActionName(), QString());
    }
}

TEST_F(UndoManagerTest, menuTitlesCarryTheActionName)
{
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo");
    setWidth(1, "Move objects");
    endTurn();
    setWidth(2);
    endTurn();
    // The first row has the unnamed second step on top. After one undo the named first step is on
    // top and the unnamed one waits for redo; after two the undo side is empty and the redo title
    // carries the name.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Undo", "Redo"},
        {"Undo Move objects", "Redo"},
        {"Undo", "Redo Move objects"},
    };
    for (const auto &[undoTitle, redoTitle] : expected) {
        EXPECT_EQ(manager.undoMenuItemTitle(), undoTitle);
        EXPECT_EQ(manager.redoMenuItemTitle(), redoTitle);
        // Moves on to the next row. After the last row there is no step left, and the call has
        // nothing to replay.
        manager.undo();
    }
}

TEST_F(UndoManagerTest, disabledRegistrationIsCountedAndRemoveAllEnablesIt)
{
    // Two disables need two enables. The first enable leaves registration off, so mark 2 is
    // dropped just as mark 1 was, and only mark 3 is recorded.
    manager.disableUndoRegistration();
    manager.disableUndoRegistration();
    registerMark(1);
    manager.enableUndoRegistration();
    EXPECT_FALSE(manager.isUndoRegistrationEnabled());
    registerMark(2);
    manager.enableUndoRegistration();
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
    manager.enableUndoRegistration(); // unbalanced: ignored
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
    registerMark(3);
    endTurn();
    undoAll();
    EXPECT_EQ(undone, (std::vector<int>{3}));

    // Removing everything also resets the disable count, so registration works again without a
    // matching enable.
    manager.disableUndoRegistration();
    manager.removeAllActions();
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
}

TEST_F(UndoManagerTest, removeAllActionsEmptiesBothSidesAndTheMirror)
{
    setWidth(1);
    endTurn();
    setWidth(2);
    endTurn();
    manager.undo();
    // Leaves a step open on purpose. Removal has to discard it as well, or the end of the turn
    // below would put it on the stack.
    setTitle("open");
    manager.removeAllActions();
    endTurn();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoStack()->count(), 0);
}

TEST_F(UndoManagerTest, removeAllActionsWithTargetKeepsOtherTargetsSteps)
{
    // Only the addresses matter: they tell the targets apart.
    int a = 0, b = 0;
    // Step one holds marks for both targets, step two only a, step three only b. The undo moves
    // step three to the redo side.
    registerMark(1, &a);
    registerMark(2, &b);
    endTurn();
    registerMark(3, &a);
    endTurn();
    registerMark(4, &b);
    endTurn();
    manager.undo();
    ASSERT_TRUE(manager.canRedo());

    // Takes mark 2 out of step one, which survives because of mark 1, and removes the redo step
    // entirely. Two steps remain, and the log reads 4 from the earlier undo, then 3 and 1.
    manager.removeAllActionsWithTarget(&b);
    EXPECT_FALSE(manager.canRedo()) << "the redo step acted on b alone";
    EXPECT_EQ(manager.undoStack()->count(), 2);
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(undone, (std::vector<int>{4, 3, 1}));
}

TEST_F(UndoManagerTest, aDestroyedQObjectTargetLeavesNoStep)
{
    // The step is closed before the target is deleted, so the deletion has to reach into steps
    // already recorded. The closure itself does not use the target.
    auto *target = new QObject;
    manager.registerUndo(target, [&] { undone.push_back(1); });
    endTurn();
    registerMark(2);
    endTurn();
    delete target;
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(undone, (std::vector<int>{2}));
}

TEST_F(UndoManagerTest, targetsOwnedByTheirClosuresMayCallBackWhileDropped)
{
    // The closure holds the only reference to its QObject target, whose
    // destruction asks the manager to forget it while the step is dropped.
    const auto registerOwned = [this](QPointer<QObject> &watch) {
        // This local reference ends with the lambda, leaving the closure's copy as the last one.
        // The QPointer turns null when the object is destroyed and so shows when the closure was
        // dropped.
        auto owned = std::make_shared<QObject>();
        watch = owned.get();
        manager.registerUndo(owned.get(), [owned] {});
    };
    QPointer<QObject> first, second, third;
    registerOwned(first);
    endTurn();
    registerOwned(second);
    endTurn();
    // Replays the second step, whose closure registers nothing. The first step is still on the
    // undo side for removeAllActions() to drop.
    manager.undo();
    manager.removeAllActions();
    EXPECT_TRUE(first.isNull());
    // With a single level, closing the step of mark 1 pushes out the third target's step. This is
    // another path on which the target's destruction calls back into the manager.
    manager.setLevelsOfUndo(1);
    registerOwned(third);
    endTurn();
    registerMark(1);
    endTurn();
    EXPECT_TRUE(third.isNull()) << "dropped beyond the levels of undo";
    EXPECT_EQ(undoAll(), 1);

    QPointer<QObject> fourth;
    {
        History other;
        // Declared after the other manager and so destroyed before it. The closure then holds the
        // last reference, and the target dies while its manager is being destroyed.
        auto owned = std::make_shared<QObject>();
        fourth = owned.get();
        other.manager.registerUndo(owned.get(), [owned] {});
    }
    EXPECT_TRUE(fourth.isNull()) << "dropped with its manager";
}

TEST_F(UndoManagerTest, levelsOfUndoKeepTheNewestSteps)
{
    for (int n = 1; n <= 3; ++n) {
        registerMark(n);
        endTurn();
    }
    // The limit applies at once to steps already recorded: of marks 1 to 3 it keeps 2 and 3. Mark
    // 4 then pushes out 2, which leaves 4 and 3 to undo.
    manager.setLevelsOfUndo(2);
    EXPECT_EQ(manager.undoStack()->count(), 2);
    registerMark(4);
    endTurn();
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(undone, (std::vector<int>{4, 3}));
}

TEST_F(UndoManagerTest, aThrowingInverseLeavesTheManagerUsable)
{
    // Registered first and therefore replayed last. The width is already back at 0, with its redo
    // registered, when the exception is thrown.
    manager.registerUndo(&model, [] { throw std::runtime_error("failed"); });
    setWidth(1);
    endTurn();
    EXPECT_THROW(manager.undo(), std::runtime_error);
    // The flag has to be cleared on the way out of the exception too, or later registrations would
    // still be taken for part of an undo.
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_TRUE(manager.canRedo()) << "what was undone before the failure can be redone";
    // A new change after the failure has to form an ordinary step, whose undo returns to the width
    // of 0 that the failed undo left.
    setWidth(2);
    endTurn();
    manager.undo();
    EXPECT_EQ(model.width, 0);
}

// The QUndoStack mirror: a command per closed step, its index between the
// undo and the redo steps, whichever side moves.
class UndoManagerMirrorTest : public UndoManagerTest
{
protected:
    void SetUp() override
    {
        // The widths are chosen to equal the number of steps applied, so that the width can be
        // compared directly with the stack's index.
        for (int width : {1, 2, 3}) {
            setWidth(width, QStringLiteral("Width %1").arg(width));
            endTurn();
        }
        model.changes.clear();
    }
    void expectMirrorMatches()
    {
        const QUndoStack *stack = manager.undoStack();
        // Holds only while the width comes from the three steps of SetUp(). After one undo, for
        // example, both are 2.
        EXPECT_EQ(stack->index(), model.width) << "one undone command per step undone";
        EXPECT_EQ(stack->canUndo(), manager.canUndo());
        EXPECT_EQ(stack->canRedo(), manager.canRedo());
        EXPECT_EQ(stack->undoText(), manager.undoActionName());
        EXPECT_EQ(stack->redoText(), manager.redoActionName());
    }
};

TEST_F(UndoManagerMirrorTest, mirrorFollowsTheManagerWithoutRunningStepsTwice)
{
    EXPECT_EQ(manager.undoStack()->count(), 3);
    expectMirrorMatches();
    manager.undo();
    manager.undo();
    expectMirrorMatches();
    manager.redo();
    expectMirrorMatches();
    // Two undos and a redo make exactly three setter calls. A stack that ran its commands as well
    // when its index moved would add more.
    EXPECT_EQ(model.changes, (std::vector<QString>{"width=2", "width=1", "width=2"}));

    // One step waits for redo here, and this change replaces it: the stack then holds the widths
    // 1, 2 and 9, with the new one at position 2.
    setWidth(9, "Width 9");
    endTurn();
    EXPECT_EQ(manager.undoStack()->count(), 3) << "the dropped redo step left the stack";
    EXPECT_EQ(manager.undoStack()->text(2), "Width 9");
    // With grouping by event off and no step open, the new name goes to the last closed step and
    // has to reach the command already on the stack.
    manager.setGroupsByEvent(false);
    manager.setActionName("Renamed");
    EXPECT_EQ(manager.undoStack()->undoText(), "Renamed");
}

TEST_F(UndoManagerMirrorTest, movingTheStackUndoesAndRedoesThroughTheManager)
{
    struct Case
    {
        const char *name;
        std::function<void(QUndoStack *)> move;
        int width;
    };
    // The cases run one after another on the same manager, starting from width 3, and each begins
    // where the one before it ended.
    const std::vector<Case> cases = {
        {"stack undo", [](QUndoStack *s) { s->undo(); }, 2},
        {"undo action", [](QUndoStack *s) { std::unique_ptr<QAction>(s->createUndoAction(nullptr))->trigger(); }, 1},
        {"redo action", [](QUndoStack *s) { std::unique_ptr<QAction>(s->createRedoAction(nullptr))->trigger(); }, 2},
        {"jump to the start", [](QUndoStack *s) { s->setIndex(0); }, 0},
        {"jump to the end", [](QUndoStack *s) { s->setIndex(3); }, 3},
        {"click in an undo view",
         [](QUndoStack *s) {
             QUndoView view(s);
             view.setCurrentIndex(view.model()->index(1, 0)); // row 0 is the empty state
             EXPECT_EQ(s->index(), 1);
         },
         1},
    };
    std::vector<QString> expectedChanges;
    int width = model.width;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.move(manager.undoStack());
        while (width != c.width) {
            // Walks one step at a time, since a jump has to replay each step in between. Going
            // from 2 to 0 adds width=1 and width=0. The list grows over all cases because the
            // model's log is not cleared.
            width += width < c.width ? 1 : -1;
            expectedChanges.push_back(QStringLiteral("width=%1").arg(width));
        }
        EXPECT_EQ(model.width, c.width);
        EXPECT_EQ(model.changes, expectedChanges) << "each step replayed once";
        expectMirrorMatches();
        // Checks again after the turn, as anything the mirror does later in the event loop must
        // not move either side.
        endTurn();
        expectMirrorMatches();
    }
}

TEST_F(UndoManagerMirrorTest, stackUndoWithAnOpenStepUndoesThatStepAndResyncs)
{
    // This step is still open and has no command yet, so the stack believes that the width of 3 is
    // its newest step.
    setWidth(8);
    manager.undoStack()->undo(); // before the turn that closes the step ends
    endTurn();
    EXPECT_EQ(model.width, 3);
    // The open step was closed and then undone, which leaves four commands with the index at 3:
    // the three from SetUp() are applied and the one for width 8 can be redone.
    EXPECT_EQ(manager.undoStack()->count(), 4);
    expectMirrorMatches();
}

TEST_F(UndoManagerMirrorTest, stackUndoRefusedDuringANestedGroupMovesTheStackBack)
{
    // Two begins, as only a nested group makes the manager refuse; with a single one open, undo()
    // would close it first.
    manager.beginUndoGrouping();
    manager.beginUndoGrouping();
    // The stack moves its own index although the manager declines the undo. The model stays at 3,
    // and the index is expected back at 3 once the turn has ended.
    manager.undoStack()->undo();
    EXPECT_EQ(model.width, 3);
    endTurn();
    EXPECT_EQ(manager.undoStack()->index(), 3);
    EXPECT_EQ(manager.undoStack()->undoText(), "Width 3");
}

} // namespace
