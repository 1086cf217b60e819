// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <thread>

// Work over `count` items that read names from all over memory: with enough of them, the
// second half goes to another core. `work(half, begin, end)` is called for half 0 on this
// thread, and for half 1, if there is one, on the other at the same time.
template <typename Work> void inTwoHalves(qsizetype count, Work work)
{
    constexpr qsizetype worthAThread = 100000;
    if (count < worthAThread) {
        work(0, 0, count);
        return;
    }
    const qsizetype half = count / 2;
    std::thread helper([&] { work(1, half, count); });
    work(0, 0, half);
    helper.join();
}
