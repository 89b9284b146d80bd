#pragma once

#include "OVCachedRegex.h"

#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// The process-wide cache of compiled expressions: 13 sets of 4 ways, found
// through the last-used slot, a lookaside table keyed by the pattern's
// address, or the pattern's hash. One lock guards the cache; matching runs
// outside it on an expression handed to one caller at a time.
class OVCachedRegexCache
{
public:
    static constexpr int setCount = 13;
    static constexpr int wayCount = 4;

    // An expression for one operation: the cached one when no other caller
    // holds it, else a private copy. Gives the cached one back when it ends.
    // Holding the cached one costs no reference count: the cache keeps an
    // expression alive while it is in use, even after dropping it.
    class Lease
    {
    public:
        Lease() = default;
        Lease(Lease &&other) noexcept
            : m_regex(std::exchange(other.m_regex, nullptr)), m_privateCopy(std::move(other.m_privateCopy))
        {
        }
        Lease &operator=(Lease &&other) noexcept;
        ~Lease() { giveBack(); }

        explicit operator bool() const { return m_regex != nullptr; }
        OVCachedRegex *operator->() const { return m_regex; }
        OVCachedRegex &operator*() const { return *m_regex; }

    private:
        friend class OVCachedRegexCache;
        explicit Lease(OVCachedRegex *cached) : m_regex(cached) {}
        explicit Lease(std::unique_ptr<OVCachedRegex> privateCopy);
        // The store is the lease's last touch of a cached expression: once it
        // is seen, the cache may delete a dropped one.
        void giveBack()
        {
            if (m_regex && !m_privateCopy)
                m_regex->inUse.store(false, std::memory_order_release);
            m_regex = nullptr;
            m_privateCopy.reset();
        }

        OVCachedRegex *m_regex = nullptr;
        std::unique_ptr<OVCachedRegex> m_privateCopy;
    };

    static OVCachedRegexCache &shared();

    // Answers an empty lease when the pattern does not compile; `status` and
    // `parseError` then say why.
    Lease acquire(const QString &regex, quint32 options, UErrorCode &status, UParseError &parseError);
    // The cached expression itself (compiled on a miss), for inspection.
    std::shared_ptr<OVCachedRegex> lookup(const QString &regex, quint32 options, UErrorCode &status,
                                          UParseError &parseError);

    void clear();
    // Drops every idle expression's hold on `subject`, so that changing the
    // string does not copy it.
    void flush(const QString &subject);

private:
    OVCachedRegexCache();
    // The slot holding the expression, or -1 when it does not compile.
    int lookupLocked(const QString &regex, quint32 options, UErrorCode &status, UParseError &parseError);
    // Empties a slot; an expression still in use moves to m_retired until given back.
    void drop(std::shared_ptr<OVCachedRegex> &slot);
    void deleteIdleRetired();
    void markUsed(int slot, const QString &regex);
    static int lookasideIndex(quint32 options, const QString &regex);

    std::mutex m_lock;
    std::array<std::shared_ptr<OVCachedRegex>, setCount * wayCount> m_slots;
    std::array<quint16, setCount> m_recency;
    std::array<quint8, 64> m_lookaside{};
    std::vector<std::shared_ptr<OVCachedRegex>> m_retired;
    int m_lastUsed = -1;
};
