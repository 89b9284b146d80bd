#include "platform/core/UndoManager.h"

#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <iterator>
#include <utility>

const QString UndoManager::didUndoChangeNotification = QStringLiteral("NSUndoManagerDidUndoChangeNotification");
const QString UndoManager::didRedoChangeNotification = QStringLiteral("NSUndoManagerDidRedoChangeNotification");

// One closed step on the mirror stack. Run by the stack itself, it undoes or
// redoes through the manager; moved by the manager, it does nothing.
class UndoManager::MirrorCommand : public QUndoCommand
{
public:
    MirrorCommand(UndoManager *manager, const Step &step)
        : QUndoCommand(step.actionName), manager_(manager), stepId_(step.id)
    {
    }

    quint64 stepId() const { return stepId_; }
    void undo() override { manager_->undoFromMirror(); }
    void redo() override { manager_->redoFromMirror(); }

private:
    UndoManager *manager_;
    quint64 stepId_;
};

UndoManager::UndoManager(QObject *parent) : QObject(parent), mirror_(new QUndoStack(this)) {}

// A closure may hold the last reference to its target, whose destruction
// can call back into the manager (a QObject target's destroyed signal): the
// steps are taken out first and die while the manager is still whole.
UndoManager::~UndoManager()
{
    blockSignals(true);
    const auto undoSteps = std::exchange(undo_, {});
    const auto redoSteps = std::exchange(redo_, {});
    const auto open = std::exchange(open_, std::nullopt);
}

void UndoManager::registerUndo(const void *target, std::function<void()> inverse)
{
    assertMainThread();
    if (disableCount_ > 0 || !inverse)
        return;
    if (replay_ != Replay::None) {
        replayed_.actions.push_back({target, std::move(inverse)});
        return;
    }
    const auto droppedRedo = std::exchange(redo_, {});
    const bool stepOfItsOwn = groupingLevel_ == 0 && !groupsByEvent_;
    if (groupingLevel_ == 0)
        openGroup(groupsByEvent_);
    open_->actions.push_back({target, std::move(inverse)});
    if (stepOfItsOwn)
        endUndoGrouping();
    else if (!droppedRedo.empty())
        historyChanged();
}

void UndoManager::registerUndo(QObject *target, std::function<void()> inverse)
{
    if (target && isUndoRegistrationEnabled())
        connect(target, &QObject::destroyed, this, &UndoManager::forgetTarget, Qt::UniqueConnection);
    registerUndo(static_cast<const void *>(target), std::move(inverse));
}

void UndoManager::forgetTarget(QObject *target)
{
    removeAllActionsWithTarget(target);
}

void UndoManager::beginUndoGrouping()
{
    if (replay_ != Replay::None)
        ++replayGroupingLevel_;
    else if (groupingLevel_ == 0)
        openGroup(false);
    else
        ++groupingLevel_;
}

void UndoManager::endUndoGrouping()
{
    if (replay_ != Replay::None) {
        if (replayGroupingLevel_ > 0)
            --replayGroupingLevel_;
        else
            qWarning("UndoManager: endUndoGrouping without a matching beginUndoGrouping during a replay");
        return;
    }
    if (groupingLevel_ == 0) {
        qWarning("UndoManager: endUndoGrouping without a matching beginUndoGrouping");
        return;
    }
    if (--groupingLevel_ == 0)
        closeOpenGroup();
    else if (groupingLevel_ == 1 && openedByEvent_)
        scheduleEventGroupClose();
}

int UndoManager::groupingLevel() const
{
    return replay_ != Replay::None ? replayGroupingLevel_ + 1 : groupingLevel_;
}

void UndoManager::openGroup(bool byEvent)
{
    open_ = Step{nextStepId_++, QString(), {}};
    groupingLevel_ = 1;
    openedByEvent_ = byEvent;
    if (byEvent)
        scheduleEventGroupClose();
}

void UndoManager::closeOpenGroup()
{
    Step step = std::move(*open_);
    open_.reset();
    groupingLevel_ = 0;
    openedByEvent_ = false;
    if (step.actions.empty())
        return;
    undo_.push_back(std::move(step));
    const auto dropped = keepLevels(undo_);
    emit didCloseUndoGroup();
    historyChanged();
}

// The step of an event-loop turn closes when the loop next handles posted
// events. A nested group still open then keeps it open until that group
// ends, which schedules the close again.
void UndoManager::scheduleEventGroupClose()
{
    if (eventCloseScheduled_)
        return;
    eventCloseScheduled_ = true;
    QMetaObject::invokeMethod(this, &UndoManager::closeEventGroup, Qt::QueuedConnection);
}

void UndoManager::closeEventGroup()
{
    eventCloseScheduled_ = false;
    if (replay_ == Replay::None && openedByEvent_ && groupingLevel_ == 1)
        endUndoGrouping();
}

void UndoManager::setActionName(const QString &name)
{
    if (replay_ != Replay::None) {
        replayed_.actionName = name;
    } else if (open_ || groupsByEvent_) {
        if (!open_)
            openGroup(true);
        // Commands repeated within one step name it again and again: the
        // Edit menu has nothing new to show.
        if (open_->actionName == name)
            return;
        open_->actionName = name;
    } else if (!undo_.empty()) {
        undo_.back().actionName = name;
        historyChanged();
        return;
    }
    emit changed();
}

QString UndoManager::undoActionName() const
{
    if (replay_ == Replay::Redoing)
        return replayed_.actionName;
    if (open_ && !open_->actions.empty())
        return open_->actionName;
    return undo_.empty() ? QString() : undo_.back().actionName;
}

QString UndoManager::redoActionName() const
{
    if (replay_ == Replay::Undoing)
        return replayed_.actionName;
    return redo_.empty() ? QString() : redo_.back().actionName;
}

QString UndoManager::undoMenuItemTitle() const
{
    const QString name = undoActionName();
    return name.isEmpty() ? QCoreApplication::translate("UndoManager", "Undo")
                          : QCoreApplication::translate("UndoManager", "Undo %1").arg(name);
}

QString UndoManager::redoMenuItemTitle() const
{
    const QString name = redoActionName();
    return name.isEmpty() ? QCoreApplication::translate("UndoManager", "Redo")
                          : QCoreApplication::translate("UndoManager", "Redo %1").arg(name);
}

bool UndoManager::canUndo() const
{
    if (replay_ != Replay::None || groupingLevel_ > 1)
        return false;
    return !undo_.empty() || (open_ && !open_->actions.empty());
}

bool UndoManager::canRedo() const
{
    return replay_ == Replay::None && !redo_.empty();
}

void UndoManager::undo()
{
    if (replay_ != Replay::None) {
        qWarning("UndoManager: undo during an undo or redo");
        return;
    }
    if (groupingLevel_ > 1) {
        qWarning("UndoManager: undo while a nested undo group is open");
        return;
    }
    if (groupingLevel_ == 1)
        endUndoGrouping();
    if (undo_.empty())
        return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    replay(std::move(step), Replay::Undoing);
}

void UndoManager::redo()
{
    if (replay_ != Replay::None) {
        qWarning("UndoManager: redo during an undo or redo");
        return;
    }
    if (redo_.empty())
        return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    replay(std::move(step), Replay::Redoing);
}

// Runs a step's inverses, last registered first. What they register forms
// the step on the other side, under the same identity and name.
void UndoManager::replay(Step step, Replay mode)
{
    replay_ = mode;
    replayGroupingLevel_ = 0;
    replayed_ = Step{step.id, step.actionName, {}};
    // Replaying a step of thousands of changes registers as many inverses.
    replayed_.actions.reserve(step.actions.size());
    try {
        for (auto action = step.actions.rbegin(); action != step.actions.rend(); ++action)
            action->inverse();
    } catch (...) {
        finishReplay(mode);
        throw;
    }
    if (mode == Replay::Undoing) {
        emit didUndo();
        NotificationCenter::defaultCenter().post(didUndoChangeNotification, this);
    } else {
        emit didRedo();
        NotificationCenter::defaultCenter().post(didRedoChangeNotification, this);
    }
    finishReplay(mode);
}

void UndoManager::finishReplay(Replay mode)
{
    std::vector<Step> &other = mode == Replay::Undoing ? redo_ : undo_;
    Step done = std::exchange(replayed_, Step());
    std::vector<Step> dropped;
    if (!done.actions.empty()) {
        other.push_back(std::move(done));
        dropped = keepLevels(other);
    }
    replay_ = Replay::None;
    if (openedByEvent_ && groupingLevel_ == 1)
        scheduleEventGroupClose();
    historyChanged();
}

void UndoManager::disableUndoRegistration()
{
    ++disableCount_;
}

void UndoManager::enableUndoRegistration()
{
    if (disableCount_ == 0) {
        qWarning("UndoManager: enableUndoRegistration without a matching disableUndoRegistration");
        return;
    }
    --disableCount_;
}

void UndoManager::removeAllActions()
{
    const auto undoSteps = std::exchange(undo_, {});
    const auto redoSteps = std::exchange(redo_, {});
    const auto openActions = open_ ? std::exchange(open_->actions, {}) : std::vector<Action>();
    const auto replayedActions = std::exchange(replayed_.actions, {});
    disableCount_ = 0;
    historyChanged();
}

// The removed closures are kept aside until every list is consistent again,
// as their destruction may call back into the manager.
void UndoManager::removeAllActionsWithTarget(const void *target)
{
    std::vector<Action> removed;
    const auto removeFrom = [&](Step &step) {
        std::vector<Action> kept;
        for (Action &action : step.actions)
            (action.target == target ? removed : kept).push_back(std::move(action));
        step.actions = std::move(kept);
    };
    for (std::vector<Step> *steps : {&undo_, &redo_}) {
        std::for_each(steps->begin(), steps->end(), removeFrom);
        std::erase_if(*steps, [](const Step &step) { return step.actions.empty(); });
    }
    if (open_)
        removeFrom(*open_);
    removeFrom(replayed_);
    if (!removed.empty())
        historyChanged();
}

void UndoManager::removeAllActionsWithTarget(QObject *target)
{
    removeAllActionsWithTarget(static_cast<const void *>(target));
}

void UndoManager::setLevelsOfUndo(int levels)
{
    levelsOfUndo_ = std::max(levels, 0);
    const auto droppedUndo = keepLevels(undo_);
    const auto droppedRedo = keepLevels(redo_);
    historyChanged();
}

// Takes out the oldest steps beyond the limit (each stack keeps its newest
// step at the back) and hands them to the caller, to let go of once the
// manager is consistent again.
std::vector<UndoManager::Step> UndoManager::keepLevels(std::vector<Step> &steps) const
{
    if (levelsOfUndo_ == 0 || steps.size() <= size_t(levelsOfUndo_))
        return {};
    const auto oldestKept = steps.end() - levelsOfUndo_;
    std::vector<Step> dropped(std::make_move_iterator(steps.begin()), std::make_move_iterator(oldestKept));
    steps.erase(steps.begin(), oldestKept);
    return dropped;
}

void UndoManager::historyChanged()
{
    if (!drivenByMirror_ && replay_ == Replay::None)
        syncMirror();
    emit changed();
}

void UndoManager::undoFromMirror()
{
    if (updatingMirror_)
        return;
    {
        QScopedValueRollback driven(drivenByMirror_, true);
        undo();
    }
    scheduleMirrorSync();
}

void UndoManager::redoFromMirror()
{
    if (updatingMirror_)
        return;
    {
        QScopedValueRollback driven(drivenByMirror_, true);
        redo();
    }
    scheduleMirrorSync();
}

// While the stack is running one of its commands it must not be changed:
// the check for anything the manager did beyond moving one step (closing an
// open step first, refusing, dropping an empty step) waits until the stack
// has finished.
void UndoManager::scheduleMirrorSync()
{
    if (mirrorSyncScheduled_)
        return;
    mirrorSyncScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mirrorSyncScheduled_ = false;
            if (!drivenByMirror_ && replay_ == Replay::None)
                syncMirror();
        },
        Qt::QueuedConnection);
}

// Makes the stack hold the undo steps, oldest first, then the redo steps,
// next redo first, with its index between them: moved when only the index
// differs, pushed onto when one step closed, rebuilt otherwise.
void UndoManager::syncMirror()
{
    std::vector<const Step *> wanted;
    for (const Step &step : undo_)
        wanted.push_back(&step);
    for (auto step = redo_.rbegin(); step != redo_.rend(); ++step)
        wanted.push_back(&*step);
    const int wantedCount = int(wanted.size());
    const int wantedIndex = int(undo_.size());
    const int mirrored = mirroredPrefix(wanted);

    QScopedValueRollback updating(updatingMirror_, true);
    if (mirrored == wantedCount && mirror_->count() == wantedCount)
        mirror_->setIndex(wantedIndex);
    else if (redo_.empty() && mirrored == wantedCount - 1 && mirror_->index() == mirrored)
        mirror_->push(new MirrorCommand(this, *wanted.back()));
    else
        rebuildMirror(wanted);
}

void UndoManager::rebuildMirror(const std::vector<const Step *> &wanted)
{
    mirror_->clear();
    for (const Step *step : wanted)
        mirror_->push(new MirrorCommand(this, *step));
    mirror_->setIndex(int(undo_.size()));
}

// The number of leading commands of the stack that stand for the leading
// wanted steps, with their current names.
int UndoManager::mirroredPrefix(const std::vector<const Step *> &wanted) const
{
    const int common = std::min(int(wanted.size()), mirror_->count());
    for (int i = 0; i < common; ++i) {
        const auto *command = dynamic_cast<const MirrorCommand *>(mirror_->command(i));
        if (!command || command->stepId() != wanted[i]->id || command->text() != wanted[i]->actionName)
            return i;
    }
    return common;
}

#include "moc_UndoManager.cpp"
