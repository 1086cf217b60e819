// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

// Memory for the large arrays that hold many names. Blocks of a few megabytes and more are
// laid out in huge pages where the system offers them: filling one costs one page fault
// instead of five hundred, which on a million names is a good part of the work. The last large
// block given back is taken again by the next of the same size, already laid out. Any thread.
void *allocateLarge(std::size_t bytes);
void freeLarge(void *block, std::size_t bytes);
// The same for a block allocated elsewhere, such as a QByteArray's, before it is written: the
// whole huge pages within it.
void preferHugePages(void *block, std::size_t bytes);
// Gives back to the system the blocks kept for reuse, before a large block is allocated
// elsewhere: they are not held on top of it.
void releaseSpareBlocks();

template<typename T>
struct LargeAllocator
{
    using value_type = T;

    LargeAllocator() = default;
    template<typename U>
    LargeAllocator(const LargeAllocator<U> &) {}

    T *allocate(std::size_t n) { return static_cast<T *>(allocateLarge(n * sizeof(T))); }
    void deallocate(T *block, std::size_t n) { freeLarge(block, n * sizeof(T)); }

    friend bool operator==(const LargeAllocator &, const LargeAllocator &) { return true; }
    friend bool operator!=(const LargeAllocator &, const LargeAllocator &) { return false; }
};

// A value for each of a million files.
template<typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

// Room for a number of plain values, left as it comes: a scratch area costs nothing until
// it is written.
template<typename T>
class LargeBuffer
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit LargeBuffer(std::size_t count)
        : m_count(count), m_data(static_cast<T *>(allocateLarge(count * sizeof(T))))
    {
    }
    ~LargeBuffer() { freeLarge(m_data, m_count * sizeof(T)); }
    LargeBuffer(const LargeBuffer &) = delete;
    LargeBuffer &operator=(const LargeBuffer &) = delete;

    T *data() const { return m_data; }

private:
    std::size_t m_count;
    T *m_data;
};
