#pragma once

#include <QString>

#include <atomic>
#include <functional>

// What a running export tells the user, and how the user stops it. Reports
// come on the thread the export runs on; cancel() may be called from any
// thread and takes effect at the next page or file.
class ExportProgress
{
public:
    // text: what is being done; detail: the step within it; done of total
    // steps (total 0 when the amount is not known).
    using Report = std::function<void(const QString &text, const QString &detail, int done, int total)>;

    explicit ExportProgress(Report report = {}) : m_report(std::move(report)) {}

    void report(const QString &text, const QString &detail = {}, int done = 0, int total = 0) const
    {
        if (m_report)
            m_report(text, detail, done, total);
    }

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

private:
    Report m_report;
    std::atomic<bool> m_cancelled{false};
};
