/*
 * Keeps the factories by class name behind one mutex, taken by registration and lookup alike.
 */
#include "platform/core/ArchiveClassRegistry.h"

ArchiveClassRegistry &ArchiveClassRegistry::shared()
{
    static ArchiveClassRegistry registry;
    return registry;
}

void ArchiveClassRegistry::registerClass(const QString &className, Factory factory)
{
    std::lock_guard lock(m_mutex);
    // Registering a name again replaces its earlier factory.
    m_factories.insert(className, std::move(factory));
}

ArchiveClassRegistry::Factory ArchiveClassRegistry::factoryForClass(const QString &className) const
{
    std::lock_guard lock(m_mutex);
    return m_factories.value(className);
}
