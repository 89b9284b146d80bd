#pragma once

#include <QString>

// Where the object model reports a script error: the command the scripting
// bridge is running. An accessor that cannot do what a script asks sets the
// error here and changes nothing; outside a script nothing listens.
class ScriptCommandErrors
{
public:
    // The number a script sees when a command could not be carried out.
    static constexpr int CommandFailed = -10000;

    virtual ~ScriptCommandErrors() = default;
    virtual void setScriptError(int number, const QString &message) = 0;

    // The command being run, or null outside a script.
    static ScriptCommandErrors *current() { return s_current; }

    // Reports to the current command, when there is one.
    static void report(int number, const QString &message)
    {
        if (s_current)
            s_current->setScriptError(number, message);
    }

    // Makes errors the current command's while it lives; the bridge installs
    // one around every command it runs.
    class Scope
    {
    public:
        explicit Scope(ScriptCommandErrors *errors) : m_previous(s_current) { s_current = errors; }
        ~Scope() { s_current = m_previous; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ScriptCommandErrors *m_previous;
    };

private:
    inline static ScriptCommandErrors *s_current = nullptr;
};
