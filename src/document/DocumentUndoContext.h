#pragma once

#include <functional>

class QObject;
class QString;
class UndoManager;

// What a command needs of its document's undo history: the target its
// inverses register with, the step's name and the count of unsaved changes.
class DocumentUndoContext
{
public:
    virtual ~DocumentUndoContext() = default;

    // The document as an object: the target of its undo steps.
    virtual QObject *documentObject() = 0;
    virtual UndoManager &undoManager() = 0;
    // Registers inverse with the document as its target, as every command of
    // the document and of its collaborators does.
    virtual void registerUndo(std::function<void()> inverse) = 0;
    // Whether a command names its step: not while undoing or redoing, when
    // the replayed step has its name already.
    virtual bool namesSteps() const = 0;
    virtual void nameStep(const QString &name) = 0;
    // Unsaved changes, counted as steps: a new undo step and a redo count
    // one up, an undo one down; Cleared (after opening or saving) starts
    // again from no changes. A change that registers no undo counts itself
    // as Done. The master's dirty flag is apart: it tells what to write.
    enum class ChangeKind { Done, Undone, Redone, Cleared };
    virtual void updateChangeCount(ChangeKind kind) = 0;
};
