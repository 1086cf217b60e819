// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include "closablequeue.h"
#include "workprogress.h"
#include "writablefiles.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Asks which of many names of an open directory this process may write, on every core and
// while the caller goes on listing: one access() call per file takes most of a listing's time,
// all of it in the kernel's path lookup. Each name given is asked once.
class WritabilityQueue
{
public:
    WritabilityQueue(int directory, const WorkProgress *progress);
    ~WritabilityQueue();
    WritabilityQueue(const WritabilityQueue &) = delete;
    WritabilityQueue &operator=(const WritabilityQueue &) = delete;

    // Whether a name of this type is writable without asking.
    bool isKnownWritable(unsigned char type) const { return m_writable.isKnownWritable(type); }
    // The name and type that the directory's entry gives, and the caller's tag for it.
    void ask(const char *name, unsigned char type, qsizetype tag);

    // None for a name this process may write and rename, else why not.
    using Answer = std::function<void(qsizetype tag, const char *name, Exclusion why)>;
    // Waits for every answer, asking along, then gives each on this thread, in no set order.
    // A cancelled check answers NotWritable for the names it did not ask.
    void answer(const Answer &answer);

private:
    struct Entry
    {
        qsizetype tag;
        quint32 offset;
        unsigned char type;
        Exclusion why;
    };
    struct Batch
    {
        std::vector<char> names;
        std::vector<Entry> entries;
    };

    void submit();
    void work();
    void check(Batch &batch);
    void countChecked(qint64 checked);

    const WritableFiles m_writable;
    const WorkProgress *m_progress;
    // Asked once: the system reads it from a file each time.
    const unsigned m_cores;
    std::unique_ptr<Batch> m_filling;
    std::atomic<qint64> m_asked{0};
    std::atomic<qint64> m_done{0};

    ClosableQueue<std::unique_ptr<Batch>> m_waiting;
    std::mutex m_checkedMutex;
    std::vector<std::unique_ptr<Batch>> m_checked;
    std::vector<std::thread> m_workers;
};
