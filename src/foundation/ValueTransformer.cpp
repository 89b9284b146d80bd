/*
 * Keeps one list of named transformers behind a mutex and supplies the default reverse
 * transformation. Each static function fetches the registry and holds its lock until it returns.
 * Lookups hand out shared pointers, so a transformer in use outlives its replacement or removal.
 */
#include "ValueTransformer.h"

#include "InternalInconsistencyException.h"

#include <QMutex>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Registry {
    QMutex mutex;
    std::vector<std::pair<QString, std::shared_ptr<ValueTransformer>>> entries;
};

Registry &registry()
{
    // Built on first use, so static initialisers elsewhere can already register.
    static Registry instance;
    return instance;
}

} // namespace

QVariant ValueTransformer::reverseTransformedValue(const QVariant &value) const
{
    if (!allowsReverseTransformation())
        throw InternalInconsistencyException(QStringLiteral("This value transformer does not allow reverse transformation."));
    return transformedValue(value);
}

void ValueTransformer::setValueTransformerForName(std::shared_ptr<ValueTransformer> transformer, const QString &name)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    auto found = std::find_if(r.entries.begin(), r.entries.end(), [&](const auto &entry) { return entry.first == name; });
    // Removing a name that was never registered does nothing.
    if (!transformer) {
        if (found != r.entries.end())
            r.entries.erase(found);
    } else if (found != r.entries.end()) {
        // Replaced in place, so the name keeps its position in valueTransformerNames(); a name
        // removed and registered again goes to the end.
        found->second = std::move(transformer);
    } else {
        r.entries.emplace_back(name, std::move(transformer));
    }
}

std::shared_ptr<ValueTransformer> ValueTransformer::valueTransformerForName(const QString &name)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    for (const auto &[entryName, transformer] : r.entries) {
        if (entryName == name)
            return transformer;
    }
    return nullptr;
}

QStringList ValueTransformer::valueTransformerNames()
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    QStringList names;
    for (const auto &entry : r.entries)
        names << entry.first;
    return names;
}
