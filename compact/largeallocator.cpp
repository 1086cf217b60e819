// SPDX-License-Identifier: MIT
#include "largeallocator.h"

#include <QtGlobal>

#include <cstdint>
#include <mutex>
#include <vector>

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

// Large blocks given back, kept for the next block of the same size: a list made again, as
// when a plan is made anew over the same names, finds its memory laid out already instead of
// having the system clear it page by page. A block of another size first gives every spare
// back to the system, so that spares never add to what is held at the busiest moment.
class Spares
{
public:
    void *take(std::size_t bytes)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        for (auto spare = m_blocks.begin(); spare != m_blocks.end(); ++spare) {
            if (spare->bytes == bytes) {
                void *block = spare->address;
                m_blocks.erase(spare);
                return block;
            }
        }
        releaseAll();
        return nullptr;
    }

    void release()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        releaseAll();
    }

    void keep(void *address, std::size_t bytes)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (m_blocks.size() == kept) {
            ::munmap(m_blocks.front().address, m_blocks.front().bytes);
            m_blocks.erase(m_blocks.begin());
        }
        m_blocks.push_back({address, bytes});
    }

private:
    struct Block
    {
        void *address;
        std::size_t bytes;
    };

    // Under the lock.
    void releaseAll()
    {
        for (const Block &spare : m_blocks)
            ::munmap(spare.address, spare.bytes);
        m_blocks.clear();
    }

    // A list's names and their places: no more lingers unused.
    static constexpr std::size_t kept = 2;

    std::mutex m_lock;
    std::vector<Block> m_blocks;
};

Spares &spares()
{
    static Spares blocks;
    return blocks;
}

} // namespace

void *allocateLarge(std::size_t bytes)
{
    if (!isLarge(bytes))
        return ::operator new(bytes);
    if (void *spare = spares().take(roundedUp(bytes)))
        return spare;
    return mapAligned(roundedUp(bytes));
}

void releaseSpareBlocks()
{
    spares().release();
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
        spares().keep(block, roundedUp(bytes));
        return;
    }
    ::operator delete(block);
}
