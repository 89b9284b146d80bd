#include "OVCachedRegexCache.h"

#include "OVRegexRecency.h"

#include <QHash>

OVCachedRegexCache::Lease::Lease(OVCachedRegexCache *cache, std::shared_ptr<OVCachedRegex> regex)
    : m_cache(cache), m_regex(std::move(regex))
{
}

OVCachedRegexCache::Lease::Lease(Lease &&other) noexcept
    : m_cache(std::exchange(other.m_cache, nullptr)), m_regex(std::move(other.m_regex))
{
}

OVCachedRegexCache::Lease &OVCachedRegexCache::Lease::operator=(Lease &&other) noexcept
{
    if (this != &other) {
        giveBack();
        m_cache = std::exchange(other.m_cache, nullptr);
        m_regex = std::move(other.m_regex);
    }
    return *this;
}

OVCachedRegexCache::Lease::~Lease()
{
    giveBack();
}

void OVCachedRegexCache::Lease::giveBack()
{
    if (m_cache && m_regex)
        m_regex->inUse.store(false, std::memory_order_release);
    m_cache = nullptr;
    m_regex.reset();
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
    std::shared_ptr<OVCachedRegex> cached;
    {
        std::lock_guard guard(m_lock);
        cached = lookupLocked(regex, options, status, parseError);
        if (!cached)
            return {};
        if (!cached->inUse.load(std::memory_order_acquire)) {
            cached->inUse.store(true, std::memory_order_relaxed);
            return Lease(this, std::move(cached));
        }
    }
    // Another caller is matching with it: the compiled pattern is shared and
    // read-only, so copying it needs no lock.
    return Lease(nullptr, cached->privateCopy(status));
}

std::shared_ptr<OVCachedRegex> OVCachedRegexCache::lookup(const QString &regex, quint32 options,
                                                          UErrorCode &status, UParseError &parseError)
{
    std::lock_guard guard(m_lock);
    return lookupLocked(regex, options, status, parseError);
}

int OVCachedRegexCache::lookasideIndex(quint32 options, const QString &regex)
{
    const auto address = reinterpret_cast<quintptr>(regex.constData());
    return int(((options >> 4) + options + (address >> 4)) & 63);
}

void OVCachedRegexCache::markUsed(int slot, const QString &regex)
{
    m_lastUsed = slot;
    m_lookaside[lookasideIndex(m_slots[slot]->options(), regex)] = quint8(slot);
    quint16 &word = m_recency[slot / wayCount];
    word = OVRegexRecency::use(word, slot % wayCount);
}

std::shared_ptr<OVCachedRegex> OVCachedRegexCache::lookupLocked(const QString &regex, quint32 options,
                                                                UErrorCode &status, UParseError &parseError)
{
    if (m_lastUsed >= 0) {
        const auto &last = m_slots[m_lastUsed];
        if (last && last->options() == options && last->holdsPattern(regex))
            return last;
    }

    const int aside = m_lookaside[lookasideIndex(options, regex)];
    if (const auto &candidate = m_slots[aside];
        candidate && candidate->options() == options
        && (candidate->holdsPattern(regex) || candidate->regexString() == regex)) {
        markUsed(aside, regex);
        return candidate;
    }

    const auto hash = quint32(qHash(regex, 0));
    const int set = int((hash ^ options) % setCount);
    for (int way = wayCount - 1; way >= 0; --way) {
        const int slot = set * wayCount + way;
        const auto &candidate = m_slots[slot];
        if (candidate && candidate->regexHash() == hash && candidate->options() == options
            && (candidate->holdsPattern(regex) || candidate->regexString() == regex)) {
            markUsed(slot, regex);
            return candidate;
        }
    }

    const int slot = set * wayCount + OVRegexRecency::leastRecentlyUsed(m_recency[set]);
    // A caller still matching with the evicted expression keeps it alive.
    m_slots[slot].reset();
    m_slots[slot] = OVCachedRegex::compile(regex, hash, options, status, parseError);
    if (!m_slots[slot]) {
        m_lastUsed = -1;
        return {};
    }
    markUsed(slot, m_slots[slot]->regexString());
    return m_slots[slot];
}

void OVCachedRegexCache::clear()
{
    std::lock_guard guard(m_lock);
    for (auto &slot : m_slots)
        slot.reset();
    m_recency.fill(OVRegexRecency::initialWord);
    m_lookaside.fill(0);
    m_lastUsed = -1;
}

void OVCachedRegexCache::flush(const QString &subject)
{
    std::lock_guard guard(m_lock);
    for (auto &slot : m_slots) {
        if (slot && !slot->inUse.load(std::memory_order_acquire) && slot->isSetTo(subject))
            slot->releaseSetting();
    }
}
