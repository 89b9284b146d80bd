#pragma once

#include <QString>

#include <optional>

// A library of the system opened when a service first needs it, not when the
// application starts: speech, sound, the system volume and printing bring
// about twenty libraries between them, and each one loaded at launch makes
// every start slower. Opened libraries stay loaded until the process ends.
class SharedLibrary
{
public:
    // Opens the library of that file name (its soname), once per process
    // however many ask; safe from any thread.
    static SharedLibrary &named(const char *soname);

    // A library's table of functions, Functions, whose
    // bool resolve(SharedLibrary &) points each at its function: made on the
    // first call, or null, with why in *errorMessage, when the library or a
    // function of it is missing.
    template <class Functions>
    static const Functions *functions(const char *soname, QString *errorMessage)
    {
        static SharedLibrary &library = named(soname);
        static const std::optional<Functions> table = []() -> std::optional<Functions> {
            Functions resolved;
            if (resolved.resolve(library))
                return resolved;
            return std::nullopt;
        }();
        if (!table && errorMessage)
            *errorMessage = library.errorString();
        return table ? &*table : nullptr;
    }
    // Why it could not be opened or lacks a function, in the user's words.
    QString errorString() const { return m_error; }

    // Points function at the library's function of that name; false, leaving
    // the library counted as unusable, when it is not there.
    template <class Function>
    bool resolve(Function *&function, const char *name)
    {
        function = reinterpret_cast<Function *>(symbol(name));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(const char *soname);
    void *symbol(const char *name);

    void *m_handle = nullptr;
    QString m_soname;
    QString m_error;
};
