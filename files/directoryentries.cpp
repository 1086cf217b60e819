// SPDX-License-Identifier: MIT
#include "directoryentries.h"
#include "systemcalls.h"

#include "closablequeue.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <dirent.h>

namespace {

constexpr size_t chunkSize = 256 * 1024;
constexpr size_t chunksInFlight = 4;

struct Chunk
{
    std::unique_ptr<char[]> bytes;
    ssize_t size = 0;
};

// Chunks read and waiting to be looked at, and chunks looked at and ready to be read into.
class ChunkQueue
{
public:
    std::unique_ptr<char[]> emptyChunk()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_returned.wait(lock, [this] { return !m_empty.empty() || m_allocated < chunksInFlight; });
        if (m_empty.empty()) {
            ++m_allocated;
            return std::make_unique<char[]>(chunkSize);
        }
        std::unique_ptr<char[]> bytes = std::move(m_empty.back());
        m_empty.pop_back();
        return bytes;
    }

    void giveBack(std::unique_ptr<char[]> bytes)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_empty.push_back(std::move(bytes));
        m_returned.notify_one();
    }

    ClosableQueue<Chunk> read;

private:
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<char[]>> m_empty;
    size_t m_allocated = 0;
};

ssize_t readEntries(int directory, char *bytes)
{
    return System::getdents64(directory, bytes, chunkSize);
}

void visitChunk(const char *bytes, ssize_t size,
                const std::function<void(const char *, unsigned char, quint64)> &visit)
{
    for (ssize_t offset = 0; offset < size;) {
        const auto *entry = reinterpret_cast<const dirent64 *>(bytes + offset);
        visit(entry->d_name, entry->d_type, entry->d_ino);
        offset += entry->d_reclen;
    }
}

Chunk readChunk(int directory)
{
    Chunk chunk{std::make_unique<char[]>(chunkSize)};
    chunk.size = readEntries(directory, chunk.bytes.get());
    return chunk;
}

void readInto(ChunkQueue &queue, int directory)
{
    for (;;) {
        Chunk chunk{queue.emptyChunk()};
        chunk.size = readEntries(directory, chunk.bytes.get());
        // The end, or an error: either way the listing ends here.
        if (chunk.size <= 0)
            break;
        queue.read.push(std::move(chunk));
    }
    queue.read.close();
}

} // namespace

void forEachEntry(int directory,
                  const std::function<void(const char *, unsigned char, quint64)> &visit)
{
    // A directory read whole by the first call is read on this thread alone. A short first
    // chunk does not tell: some file systems give a few entries at a time.
    const Chunk first = readChunk(directory);
    if (first.size <= 0)
        return;
    Chunk next = readChunk(directory);
    visitChunk(first.bytes.get(), first.size, visit);
    if (next.size <= 0)
        return;
    ChunkQueue queue;
    std::thread reader([&queue, directory] { readInto(queue, directory); });
    do {
        visitChunk(next.bytes.get(), next.size, visit);
        queue.giveBack(std::move(next.bytes));
    } while (queue.read.take(next));
    reader.join();
}
