#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

// The classes an archive may hold objects of, each with the factory that makes
// an empty object for decoding to fill. Archives are read from files a user
// opens, so any class not listed here is refused.
class ArchiveClassRegistry
{
public:
    using Factory = std::function<std::shared_ptr<ArchiveCoding>()>;

    // The registry the application's classes register with at start-up.
    static ArchiveClassRegistry &shared();

    void registerClass(const QString &className, Factory factory);

    template<class T>
    void registerClass(const QString &className)
    {
        registerClass(className, [] { return std::make_shared<T>(); });
    }

    // The factory for the class, or an empty function when it is not allowed.
    Factory factoryForClass(const QString &className) const;

private:
    mutable std::mutex m_mutex;
    QHash<QString, Factory> m_factories;
};
