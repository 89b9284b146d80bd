#pragma once

#include "platform/scripting/ScriptCommandErrors.h"

#include <QPointer>
#include <QString>

class QJSEngine;
class UndoManager;

// One command a script runs, from its start to its end. Errors the object
// model reports while it runs become a JavaScript Error carrying `number` and
// `message`, thrown into the script when the command ends; changes already
// made stay. Given an undo manager, everything the command changes is one
// undo step, named `undoName` when it is given (else by the changes
// themselves); a command that changes nothing leaves no step.
class ScriptCommand final : public ScriptCommandErrors
{
public:
    explicit ScriptCommand(QJSEngine *engine, UndoManager *undoManager = nullptr, QString undoName = {});
    ~ScriptCommand() override;
    ScriptCommand(const ScriptCommand &) = delete;
    ScriptCommand &operator=(const ScriptCommand &) = delete;

    void setScriptError(int number, const QString &message) override;
    bool failed() const { return m_failed; }

    // Throws at once, for callers outside a command.
    static void throwError(QJSEngine &engine, int number, const QString &message);

private:
    QJSEngine *m_engine;
    QPointer<UndoManager> m_undoManager;
    QString m_undoName;
    Scope m_scope;
    bool m_failed = false;
    int m_number = 0;
    QString m_message;
};
