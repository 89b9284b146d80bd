/*
 * Collects the renderings noted during a paint and runs them as background jobs. note() gathers
 * them, start() moves them into m_pending, and a job's finish report takes it out again. The
 * containers have no lock, so they belong to the main thread, where the reports run.
 */
#include "PDFAppearanceRenderings.h"

#include "platform/core/BackgroundJob.h"

#include <QTimer>

namespace {

// One per thread, so a pool thread does not see the scope of the view's thread.
thread_local PDFAppearanceRenderings *currentRenderings = nullptr;

} // namespace

PDFAppearanceRenderings::Scope::Scope(PDFAppearanceRenderings &renderings)
    : m_previous(std::exchange(currentRenderings, &renderings))
{
}

PDFAppearanceRenderings::Scope::~Scope()
{
    currentRenderings = m_previous;
}

PDFAppearanceRenderings::PDFAppearanceRenderings() = default;

PDFAppearanceRenderings::~PDFAppearanceRenderings()
{
    clear();
}

PDFAppearanceRenderings *PDFAppearanceRenderings::current()
{
    return currentRenderings;
}

void PDFAppearanceRenderings::note(const QByteArray &key, std::function<void()> render)
{
    if (m_notedKeys.contains(key))
        return;
    // Recorded even when a job for the key is on its way, since start() reads from this set which
    // jobs are still wanted.
    m_notedKeys.insert(key);
    if (!m_pending.contains(key))
        m_noted.emplace_back(key, std::move(render));
}

void PDFAppearanceRenderings::start(QThreadPool &pool, QTimer &repaint, bool dropUnnoted)
{
    start(
        pool,
        [&repaint] {
            // A running timer is not restarted, so a steady stream of arrivals cannot put the
            // paint off.
            if (!repaint.isActive())
                repaint.start();
        },
        dropUnnoted);
}

void PDFAppearanceRenderings::start(QThreadPool &pool, const std::function<void()> &arrived, bool dropUnnoted)
{
    if (dropUnnoted) {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (m_notedKeys.contains(it.key())) {
                ++it;
            } else {
                it.value()->cancel();
                it = m_pending.erase(it);
            }
        }
    }
    for (auto &[key, render] : m_noted) {
        // A job destroyed or cancelled reports nothing, so this outlives
        // every report it gets.
        auto job = std::make_shared<BackgroundJob>(
            [this, key, render = std::move(render), arrived](const BackgroundJob::Context &context) {
                // Spares the rendering when cancelled before it began; once render() runs, it runs
                // to its end.
                if (context.isCancelled())
                    return;
                render();
                context.finish([this, key, arrived] {
                    // Removed first, so that a paint set off by arrived can note the key afresh.
                    m_pending.remove(key);
                    arrived();
                });
            });
        m_pending.insert(key, job);
        job->start(&pool, 0);
    }
    m_noted.clear();
    m_notedKeys.clear();
}

void PDFAppearanceRenderings::clear()
{
    for (const auto &job : std::as_const(m_pending))
        job->cancel();
    m_pending.clear();
    m_noted.clear();
    m_notedKeys.clear();
}
