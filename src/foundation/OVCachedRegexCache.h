#pragma once

#include "OVCachedRegex.h"

#include <array>
#include <memory>
#include <mutex>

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
    class Lease
    {
    public:
        Lease() = default;
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&other) noexcept;
        ~Lease();

        explicit operator bool() const { return bool(m_regex); }
        OVCachedRegex *operator->() const { return m_regex.get(); }
        OVCachedRegex &operator*() const { return *m_regex; }

    private:
        friend class OVCachedRegexCache;
        Lease(OVCachedRegexCache *cache, std::shared_ptr<OVCachedRegex> regex);
        void giveBack();

        OVCachedRegexCache *m_cache = nullptr;
        std::shared_ptr<OVCachedRegex> m_regex;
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
    std::shared_ptr<OVCachedRegex> lookupLocked(const QString &regex, quint32 options, UErrorCode &status,
                                                UParseError &parseError);
    void markUsed(int slot, const QString &regex);
    static int lookasideIndex(quint32 options, const QString &regex);

    std::mutex m_lock;
    std::array<std::shared_ptr<OVCachedRegex>, setCount * wayCount> m_slots;
    std::array<quint16, setCount> m_recency;
    std::array<quint8, 64> m_lookaside{};
    int m_lastUsed = -1;
};
