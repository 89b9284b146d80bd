#pragma once

#include "platform/core/UndoManager.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

// Changes one property of target undoably: reads the current value with
// getter, registers the same change back to it as the inverse, then applies
// newValue with setter. Because the inverse goes through this function
// again, undoing registers the redo, and redoing the next undo.
//
// target is a raw or smart pointer; a smart pointer is kept by the inverse,
// so the object lives as long as the step that can change it. getter and
// setter are member functions or callables taking the target: a setter that
// also posts its change notification posts it on undo and redo as well.
// actionName, when given, names the step unless it is being undone or
// redone (the replayed step keeps its own name).
//
//     undoableSet(undoManager, shape, &Shape::lineWidth, &Shape::setLineWidth, 2.0);
template <typename TargetPointer, typename Getter, typename Setter, typename Value>
void undoableSet(UndoManager &manager, TargetPointer target, Getter getter, Setter setter, Value &&newValue,
                 const QString &actionName = QString())
{
    auto oldValue = std::invoke(getter, *target);
    manager.registerUndo(std::to_address(target), [&manager, target, getter, setter, oldValue] {
        undoableSet(manager, target, getter, setter, oldValue);
    });
    if (!actionName.isNull() && !manager.isUndoing() && !manager.isRedoing())
        manager.setActionName(actionName);
    std::invoke(setter, *target, std::forward<Value>(newValue));
}
