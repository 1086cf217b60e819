#pragma once

#include <cstddef>
#include <new>

// Memory for the large arrays that hold many names. Blocks of a few megabytes and more are
// laid out in huge pages where the system offers them: filling one costs one page fault
// instead of five hundred, which on a million names is a good part of the work.
void *allocateLarge(std::size_t bytes);
void freeLarge(void *block, std::size_t bytes);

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
