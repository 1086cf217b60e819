/*
 * On Linux, takes blocks of 2 MiB and more from aligned_alloc() and asks for huge pages, and
 * leaves the rest to operator new; freeing repeats the size test, so it needs the byte count given
 * at allocation.
 */
#include "largeallocator.h"

#include <QtGlobal>

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

bool isLarge(std::size_t bytes)
{
    return bytes >= hugePage;
}

} // namespace

void *allocateLarge(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (isLarge(bytes)) {
        // Rounded up to a whole multiple of the alignment: 3 MiB becomes 4 MiB.
        const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        if (void *block = std::aligned_alloc(hugePage, rounded)) {
            ::madvise(block, rounded, MADV_HUGEPAGE);
            return block;
        }
        throw std::bad_alloc();
    }
#endif
    return ::operator new(bytes);
}

void freeLarge(void *block, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (isLarge(bytes)) {
        std::free(block);
        return;
    }
#endif
    ::operator delete(block);
}
