/*
 * Opens system libraries by soname and keeps one object for each in a map behind a mutex. A failed
 * open is kept as well, so later callers get the same error without another attempt.
 */
#include "platform/services/SharedLibrary.h"

#include <QCoreApplication>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <dlfcn.h>

SharedLibrary &SharedLibrary::named(const char *soname)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<SharedLibrary>> opened;
    std::lock_guard locker(lock);
    std::unique_ptr<SharedLibrary> &library = opened[soname];
    if (!library)
        library.reset(new SharedLibrary(soname));
    return *library;
}

SharedLibrary::SharedLibrary(const char *soname)
    : m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)), m_soname(QString::fromLatin1(soname))
{
    if (!m_handle)
        m_error = QCoreApplication::translate("SharedLibrary", "The system library %1 is not installed.").arg(m_soname);
}

void *SharedLibrary::symbol(const char *name)
{
    // A library that did not open gives null and keeps its first message; only an opened one that
    // lacks the function is reported as too old.
    void *found = m_handle ? ::dlsym(m_handle, name) : nullptr;
    if (m_handle && !found)
        m_error = QCoreApplication::translate("SharedLibrary", "The system library %1 is too old for this application.")
                      .arg(m_soname);
    return found;
}
