#include "PDFRenderProcessPool.h"

#include "PDFRenderProcess.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace {

struct Idle {
    const PDFRenderProcessPool *pool;
    std::unique_ptr<PDFRenderProcess> process;
};

// The idle processes of every pool, the one given back last first. Never
// destroyed: a pool may end after the program's statics, and what is idle
// at exit ends with the program.
struct Shelf {
    std::mutex lock;
    std::list<Idle> idle;
};

Shelf &shelf()
{
    static Shelf *const instance = new Shelf;
    return *instance;
}

} // namespace

PDFRenderProcessPool::~PDFRenderProcessPool()
{
    std::list<Idle> ended; // killed once the lock is let go: ending one waits for it
    Shelf &all = shelf();
    std::lock_guard locker(all.lock);
    for (auto each = all.idle.begin(); each != all.idle.end();) {
        const auto next = std::next(each);
        if (each->pool == this)
            ended.splice(ended.end(), all.idle, each);
        each = next;
    }
}

std::unique_ptr<PDFRenderProcess> PDFRenderProcessPool::take()
{
    Shelf &all = shelf();
    std::lock_guard locker(all.lock);
    const auto found =
        std::find_if(all.idle.begin(), all.idle.end(), [this](const Idle &each) { return each.pool == this; });
    if (found == all.idle.end())
        return nullptr;
    std::unique_ptr<PDFRenderProcess> process = std::move(found->process);
    all.idle.erase(found);
    return process;
}

void PDFRenderProcessPool::give(std::unique_ptr<PDFRenderProcess> process)
{
    std::list<Idle> ended;
    Shelf &all = shelf();
    std::lock_guard locker(all.lock);
    all.idle.push_front({this, std::move(process)});
    size_t kept = 0, keptOwn = 0;
    for (auto each = all.idle.begin(); each != all.idle.end();) {
        const auto next = std::next(each);
        const bool own = each->pool == this;
        if (kept < keptIdleInAll && (!own || keptOwn < keptIdle)) {
            ++kept;
            keptOwn += own;
        } else {
            ended.splice(ended.end(), all.idle, each);
        }
        each = next;
    }
}
