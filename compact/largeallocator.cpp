// SPDX-License-Identifier: MIT
#include "largeallocator.h"

#include <QtGlobal>

#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

bool isLarge(std::size_t bytes)
{
    return bytes >= hugePage;
}

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

std::size_t roundedDown(std::size_t bytes)
{
    return bytes / hugePage * hugePage;
}

// Mapped apart from the heap, so that a block given back goes back to the system at once
// and the next one does not pile on top of it; aligned to the huge page, so that the system
// can lay it out in huge pages.
void *mapAligned(std::size_t bytes)
{
    const std::size_t mapped = bytes + hugePage;
    void *address =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t aligned = roundedUp(start);
    if (aligned > start)
        ::munmap(address, aligned - start);
    if (const std::size_t tail = start + mapped - (aligned + bytes))
        ::munmap(reinterpret_cast<void *>(aligned + bytes), tail);
    void *block = reinterpret_cast<void *>(aligned);
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

} // namespace

void *allocateLarge(std::size_t bytes)
{
    if (isLarge(bytes))
        return mapAligned(roundedUp(bytes));
    return ::operator new(bytes);
}

void preferHugePages(void *block, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = roundedUp(start);
    const std::uintptr_t end = roundedDown(start + bytes);
    if (end > first)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

void freeLarge(void *block, std::size_t bytes)
{
    if (isLarge(bytes)) {
        ::munmap(block, roundedUp(bytes));
        return;
    }
    ::operator delete(block);
}
