/*
 * Ties a command to an object's lifetime: the constructor opens an undo group, and the destructor
 * names and closes it before throwing the last error reported in between.
 */
#include "platform/scripting/ScriptCommand.h"

#include "platform/core/UndoManager.h"

#include <QJSEngine>

ScriptCommand::ScriptCommand(QJSEngine *engine, UndoManager *undoManager, QString undoName)
    : m_engine(engine), m_undoManager(undoManager), m_undoName(std::move(undoName)), m_scope(this)
{
    if (m_undoManager)
        m_undoManager->beginUndoGrouping();
}

ScriptCommand::~ScriptCommand()
{
    if (m_undoManager) {
        if (!m_undoName.isEmpty())
            m_undoManager->setActionName(m_undoName);
        m_undoManager->endUndoGrouping();
    }
    if (m_failed && m_engine)
        throwError(*m_engine, m_number, m_message);
}

// Only records the error, as the command is still running; a later report replaces an earlier one.
void ScriptCommand::setScriptError(int number, const QString &message)
{
    m_failed = true;
    m_number = number;
    m_message = message;
}

void ScriptCommand::throwError(QJSEngine &engine, int number, const QString &message)
{
    QJSValue error = engine.newErrorObject(QJSValue::GenericError, message);
    error.setProperty(QStringLiteral("number"), number);
    engine.throwError(error);
}
