// SPDX-License-Identifier: MIT
#include "writabilityqueue.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that the threads seldom meet at the lock, small enough that the last batch
// does not leave one core idle for long.
constexpr size_t namesPerBatch = 2048;

} // namespace

WritabilityQueue::WritabilityQueue(int directory, const WorkProgress *progress)
    : m_writable(directory), m_progress(progress),
      m_cores(std::max(1u, std::thread::hardware_concurrency()))
{
}

WritabilityQueue::~WritabilityQueue()
{
    m_waiting.close();
    for (std::thread &worker : m_workers)
        worker.join();
}

void WritabilityQueue::ask(const char *name, unsigned char type, qsizetype tag)
{
    if (!m_filling)
        m_filling = std::make_unique<Batch>();
    const size_t length = std::strlen(name) + 1;
    m_filling->entries.push_back(
        {tag, quint32(m_filling->names.size()), type, Exclusion::NotWritable});
    m_filling->names.insert(m_filling->names.end(), name, name + length);
    m_asked.fetch_add(1, std::memory_order_relaxed);
    if (m_filling->entries.size() >= namesPerBatch)
        submit();
}

void WritabilityQueue::submit()
{
    if (!m_filling)
        return;
    m_waiting.push(std::move(m_filling));
    // While the caller's thread lists, the other cores ask (one at least); it joins them once
    // the listing is over.
    if (m_workers.empty() || m_workers.size() + 1 < m_cores)
        m_workers.emplace_back([this] { work(); });
}

void WritabilityQueue::work()
{
    std::unique_ptr<Batch> batch;
    while (m_waiting.take(batch)) {
        check(*batch);
        const std::lock_guard<std::mutex> lock(m_checkedMutex);
        m_checked.push_back(std::move(batch));
    }
}

void WritabilityQueue::answer(const Answer &give)
{
    // A directory with few such names is asked on this thread alone.
    if (m_filling && m_workers.empty()) {
        check(*m_filling);
        m_checked.push_back(std::move(m_filling));
    }
    submit();
    m_waiting.close();
    work();
    for (std::thread &worker : m_workers)
        worker.join();
    m_workers.clear();
    for (const std::unique_ptr<Batch> &batch : m_checked) {
        for (const Entry &entry : batch->entries)
            give(entry.tag, batch->names.data() + entry.offset, entry.why);
    }
}

void WritabilityQueue::check(Batch &batch)
{
    // Often enough for a progress bar, seldom enough that the threads do not meet there.
    constexpr qint64 reportEvery = 64;
    qint64 unreported = 0;
    for (Entry &entry : batch.entries) {
        if (m_progress && m_progress->isCancelled())
            return;
        entry.why = m_writable.whyNot(batch.names.data() + entry.offset, entry.type);
        if (++unreported == reportEvery) {
            countChecked(unreported);
            unreported = 0;
        }
    }
    countChecked(unreported);
}

void WritabilityQueue::countChecked(qint64 checked)
{
    const qint64 done = m_done.fetch_add(checked, std::memory_order_relaxed) + checked;
    if (m_progress && checked > 0)
        m_progress->report(done, m_asked.load(std::memory_order_relaxed));
}
