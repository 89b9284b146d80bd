/*
 * Hands out compiled expressions under one lock, while matching runs after the lock is released. A
 * lookup goes through three steps, cheapest first, and a miss compiles the pattern into the least
 * recently used slot of its set. The inUse flag decides who may touch an expression's match state:
 * a lease owns it until given back, and an expression dropped meanwhile waits in m_retired. Idle
 * retired ones are deleted on later misses, clears and flushes.
 */
#include "OVCachedRegexCache.h"

#include "OVRegexRecency.h"

#include <QHash>

// m_regex is declared before m_privateCopy, so get() runs before the move empties the pointer.
OVCachedRegexCache::Lease::Lease(std::unique_ptr<OVCachedRegex> privateCopy)
    : m_regex(privateCopy.get()), m_privateCopy(std::move(privateCopy))
{
}

OVCachedRegexCache::Lease &OVCachedRegexCache::Lease::operator=(Lease &&other) noexcept
{
    if (this != &other) {
        // Without this the expression held so far would stay marked in use.
        giveBack();
        m_regex = std::exchange(other.m_regex, nullptr);
        m_privateCopy = std::move(other.m_privateCopy);
    }
    return *this;
}

OVCachedRegexCache::OVCachedRegexCache()
{
    m_recency.fill(OVRegexRecency::initialWord);
}

OVCachedRegexCache &OVCachedRegexCache::shared()
{
    static OVCachedRegexCache cache;
    return cache;
}

OVCachedRegexCache::Lease OVCachedRegexCache::acquire(const QString &regex, quint32 options, UErrorCode &status,
                                                      UParseError &parseError)
{
    std::shared_ptr<OVCachedRegex> busy;
    {
        std::lock_guard guard(m_lock);
        const int slot = lookupLocked(regex, options, status, parseError);
        if (slot < 0)
            return {};
        OVCachedRegex *cached = m_slots[slot].get();
        if (!cached->inUse.load(std::memory_order_acquire)) {
            // Relaxed is enough, since the flag is only taken under m_lock; the acquire load above
            // pairs with giveBack's release store and makes the last holder's writes visible.
            cached->inUse.store(true, std::memory_order_relaxed);
            return Lease(cached);
        }
        // This reference keeps the expression alive for the copy even if another thread drops it
        // after the unlock.
        busy = m_slots[slot];
    }
    // Another caller is matching with it: the compiled pattern is shared and
    // read-only, so copying it needs no lock.
    return Lease(busy->privateCopy(status));
}

std::shared_ptr<OVCachedRegex> OVCachedRegexCache::lookup(const QString &regex, quint32 options,
                                                          UErrorCode &status, UParseError &parseError)
{
    std::lock_guard guard(m_lock);
    const int slot = lookupLocked(regex, options, status, parseError);
    return slot < 0 ? nullptr : m_slots[slot];
}

int OVCachedRegexCache::lookasideIndex(quint32 options, const QString &regex)
{
    const auto address = reinterpret_cast<quintptr>(regex.constData());
    // With options 2 and address 0x1230 the sum is 0 + 2 + 0x123 = 293, and 293 & 63 gives entry
    // 37.
    return int(((options >> 4) + options + (address >> 4)) & 63);
}

void OVCachedRegexCache::markUsed(int slot, const QString &regex)
{
    m_lastUsed = slot;
    m_lookaside[lookasideIndex(m_slots[slot]->options(), regex)] = quint8(slot);
    // Slot 14 is way 2 of set 3.
    quint16 &word = m_recency[slot / wayCount];
    word = OVRegexRecency::use(word, slot % wayCount);
}

int OVCachedRegexCache::lookupLocked(const QString &regex, quint32 options, UErrorCode &status,
                                     UParseError &parseError)
{
    if (m_lastUsed >= 0) {
        const auto &last = m_slots[m_lastUsed];
        if (last && last->options() == options && last->holdsPattern(regex))
            return m_lastUsed;
    }

    // Only a hint: an entry not yet written points at slot 0, so options and pattern are checked
    // before use.
    const int aside = m_lookaside[lookasideIndex(options, regex)];
    if (const auto &candidate = m_slots[aside];
        candidate && candidate->options() == options
        && (candidate->holdsPattern(regex) || candidate->regexString() == regex)) {
        markUsed(aside, regex);
        return aside;
    }

    const auto hash = quint32(qHash(regex, 0));
    // Hash 100 with options 2 gives 102 % 13 = 11, so slots 44 to 47 are tried.
    const int set = int((hash ^ options) % setCount);
    for (int way = wayCount - 1; way >= 0; --way) {
        const int slot = set * wayCount + way;
        const auto &candidate = m_slots[slot];
        if (candidate && candidate->regexHash() == hash && candidate->options() == options
            && (candidate->holdsPattern(regex) || candidate->regexString() == regex)) {
            markUsed(slot, regex);
            return slot;
        }
    }

    const int slot = set * wayCount + OVRegexRecency::leastRecentlyUsed(m_recency[set]);
    deleteIdleRetired();
    drop(m_slots[slot]);
    m_slots[slot] = OVCachedRegex::compile(regex, hash, options, status, parseError);
    if (!m_slots[slot]) {
        // The slot was already emptied and failures are not remembered, so asking again compiles
        // again and reports the error anew.
        m_lastUsed = -1;
        return -1;
    }
    markUsed(slot, m_slots[slot]->regexString());
    return slot;
}

void OVCachedRegexCache::drop(std::shared_ptr<OVCachedRegex> &slot)
{
    // Its lease holds no reference, so the cache keeps a busy one alive.
    if (slot && slot->inUse.load(std::memory_order_acquire))
        m_retired.push_back(std::move(slot));
    slot.reset();
}

void OVCachedRegexCache::deleteIdleRetired()
{
    std::erase_if(m_retired, [](const auto &regex) { return !regex->inUse.load(std::memory_order_acquire); });
}

void OVCachedRegexCache::clear()
{
    std::lock_guard guard(m_lock);
    deleteIdleRetired();
    for (auto &slot : m_slots)
        drop(slot);
    m_recency.fill(OVRegexRecency::initialWord);
    m_lookaside.fill(0);
    m_lastUsed = -1;
}

void OVCachedRegexCache::flush(const QString &subject)
{
    std::lock_guard guard(m_lock);
    // A dropped expression given back still holds its subject.
    deleteIdleRetired();
    for (auto &slot : m_slots) {
        // The flag is read first, as a busy expression's setting belongs to its lease.
        if (slot && !slot->inUse.load(std::memory_order_acquire) && slot->isSetTo(subject))
            slot->releaseSetting();
    }
}
