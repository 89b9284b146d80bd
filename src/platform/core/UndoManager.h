#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QUndoStack;

// A document's undo history, kept as inverses: every change registers a
// closure that takes it back, and undo runs the closures of the last step in
// reverse order. While undoing, the inverses that those closures register in
// turn make up the redo step (and while redoing, the undo step), so a change
// written as "register the inverse, then apply" is undone and redone by the
// same code.
//
// Steps. Everything registered during one turn of the event loop forms one
// step, closed when the loop next handles its posted events (groupsByEvent,
// on by default). beginUndoGrouping/endUndoGrouping nest; the outermost end
// closes a step, which may span several turns (a mouse drag). A step that
// registered nothing is dropped. With groupsByEvent off, a registration made
// outside any group is a step of its own.
//
// Action names. setActionName names the open step; with no step open it opens
// the turn's step when grouping by event (so a caller may name a step before
// registering its changes), and otherwise renames the last closed step. A
// step keeps its name through undo and redo.
//
// didUndo and didRedo are emitted at the end of a replay, while isUndoing()
// or isRedoing() still answer true and the replayed step's name is the
// redo or undo action name, so observers can tell which step was replayed.
// They are also posted through the notification centre under
// didUndoChangeNotification and didRedoChangeNotification with the manager
// as object.
//
// undoStack() mirrors the closed steps on a QUndoStack, one command per step
// with the action name as its text, for QUndoView and the Edit menu's
// actions. Moving the stack (its undo and redo actions, a click in a
// QUndoView) undoes and redoes through the manager; undoing through the
// manager moves the stack. The stack is the manager's: push nothing onto it.
// Its clean state is not kept; the document keeps its own change count.
//
// Misuse (undo while a nested group is open, unbalanced end or enable calls,
// undo or redo during a replay) is reported with a warning and ignored.
class UndoManager : public QObject
{
    Q_OBJECT

public:
    static const QString didUndoChangeNotification;
    static const QString didRedoChangeNotification;

    explicit UndoManager(QObject *parent = nullptr);
    ~UndoManager() override;

    // Records inverse as part of the current step. target identifies what the
    // inverse acts on, for removeAllActionsWithTarget; the closure keeps alive
    // whatever it needs. A QObject target's actions are removed when it is
    // destroyed.
    void registerUndo(const void *target, std::function<void()> inverse);
    void registerUndo(QObject *target, std::function<void()> inverse);

    bool groupsByEvent() const { return groupsByEvent_; }
    void setGroupsByEvent(bool groupsByEvent) { groupsByEvent_ = groupsByEvent; }
    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const;

    void setActionName(const QString &name);
    QString undoActionName() const;
    QString redoActionName() const;
    // "Undo <name>" and "Redo <name>", or plain "Undo" and "Redo" for a step
    // without a name.
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;

    bool canUndo() const;
    bool canRedo() const;
    // Closes an open outermost group first, then undoes the last step.
    void undo();
    void redo();
    bool isUndoing() const { return replay_ == Replay::Undoing; }
    bool isRedoing() const { return replay_ == Replay::Redoing; }

    // Counted: registration resumes after as many enables as disables.
    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return disableCount_ == 0; }

    // Empties both histories and enables registration again.
    void removeAllActions();
    void removeAllActionsWithTarget(const void *target);
    void removeAllActionsWithTarget(QObject *target);

    // The number of steps kept on each side; 0 keeps all.
    void setLevelsOfUndo(int levels);

    QUndoStack *undoStack() const { return mirror_; }

signals:
    void didUndo();
    void didRedo();
    // A new step closed (not one replayed by undo or redo).
    void didCloseUndoGroup();
    // Something the Edit menu shows changed: a step closed, was undone,
    // redone, renamed or removed.
    void changed();

private:
    class MirrorCommand;
    enum class Replay { None, Undoing, Redoing };
    struct Action
    {
        const void *target;
        std::function<void()> inverse;
    };
    struct Step
    {
        quint64 id = 0;
        QString actionName;
        std::vector<Action> actions;
    };

    void openGroup(bool byEvent);
    void closeOpenGroup();
    void scheduleEventGroupClose();
    void closeEventGroup();
    void replay(Step step, Replay mode);
    void finishReplay(Replay mode);
    std::vector<Step> keepLevels(std::vector<Step> &steps) const;
    void forgetTarget(QObject *target);
    void historyChanged();

    void undoFromMirror();
    void redoFromMirror();
    void scheduleMirrorSync();
    void syncMirror();
    void rebuildMirror(const std::vector<const Step *> &wanted);
    int mirroredPrefix(const std::vector<const Step *> &wanted) const;

    std::vector<Step> undo_;
    std::vector<Step> redo_;
    std::optional<Step> open_;
    Step replayed_;
    Replay replay_ = Replay::None;
    int groupingLevel_ = 0;
    int replayGroupingLevel_ = 0;
    bool openedByEvent_ = false;
    bool groupsByEvent_ = true;
    bool eventCloseScheduled_ = false;
    int disableCount_ = 0;
    int levelsOfUndo_ = 0;
    quint64 nextStepId_ = 1;

    QUndoStack *mirror_;
    bool updatingMirror_ = false;
    bool drivenByMirror_ = false;
    bool mirrorSyncScheduled_ = false;
};
