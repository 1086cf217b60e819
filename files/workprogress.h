// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

// How far a long piece of work has come, told to whoever waits for it, and that one's wish to
// stop it. The work may report from any of its threads, and be cancelled from any thread.
class WorkProgress
{
public:
    // `done` of `total` steps; `total` may still grow while the work finds more to do.
    using Report = std::function<void(qint64 done, qint64 total)>;

    WorkProgress() = default;
    explicit WorkProgress(Report report) : m_report(std::move(report)) {}
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    void report(qint64 done, qint64 total) const
    {
        if (m_report)
            m_report(done, total);
    }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    Report m_report;
    std::atomic_bool m_cancelled{false};
};
