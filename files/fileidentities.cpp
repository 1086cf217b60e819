// SPDX-License-Identifier: MIT
#include "fileidentities.h"
#include "systemcalls.h"

#include "directoryentries.h"
#include "namehash.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>

namespace {

quint64 nanosecondsSinceEpoch()
{
    using namespace std::chrono;
    return quint64(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

// The names by the hash of their bytes, in an open-addressing table: a listing's entry is
// found among a million names by one probe or two.
class HashedNames
{
public:
    explicit HashedNames(const NameList &names)
    {
        size_t capacity = 16;
        while (capacity < size_t(names.size()) * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const quint64 hash = nameHash(names.at(i));
            size_t at = hash & m_mask;
            while (m_slots[at].position != 0)
                at = (at + 1) & m_mask;
            m_slots[at] = {tagOf(hash), quint32(i + 1)};
        }
    }

    // Calls `visit` with the index of each name that has the hash.
    template <typename Visit> void forEachWithHash(quint64 hash, Visit visit) const
    {
        for (size_t at = hash & m_mask; m_slots[at].position != 0; at = (at + 1) & m_mask) {
            if (m_slots[at].tag == tagOf(hash))
                visit(qsizetype(m_slots[at].position - 1));
        }
    }

private:
    struct Slot
    {
        quint32 tag = 0;      // the hash's high bits
        quint32 position = 0; // the name's index plus one; zero is an empty slot
    };
    static quint32 tagOf(quint64 hash) { return quint32(hash >> 32); }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};

// The inode number the listing gives each name (0 for a name it does not list), and the order
// in which it gives them.
void readListing(int directory, const NameList &names, ListedFiles &listed)
{
    listed.inodes.assign(size_t(names.size()), 0);
    listed.listingOrder.reserve(size_t(names.size()));
    std::vector<bool> seen(size_t(names.size()), false);
    // A descriptor of its own, so that the listing does not move the directory's.
    const int listing = System::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing >= 0) {
        const HashedNames hashed(names);
        forEachEntry(listing, [&](const char *entry, unsigned char, quint64 inode) {
            const QByteArrayView bytes(entry);
            hashed.forEachWithHash(nameHash(bytes), [&](qsizetype index) {
                if (!seen[size_t(index)] && sameName(names.at(index), bytes)) {
                    seen[size_t(index)] = true;
                    listed.inodes[size_t(index)] = inode;
                    listed.listingOrder.push_back(quint32(index));
                }
            });
        });
        System::close(listing);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!seen[size_t(i)])
            listed.listingOrder.push_back(quint32(i));
    }
}

quint64 inodeOf(int directory, QStringView name)
{
    const std::optional<FileIdentity> file =
        fileIdentity(directory, QFile::encodeName(name.toString()).constData());
    return file ? file->inode : 0;
}

// Some file systems list numbers of their own making; the listing is trusted only if a few
// files spread over it have the same numbers when asked one by one.
bool listingTellsInodes(int directory, const NameList &names, const std::vector<quint64> &listed)
{
    constexpr qsizetype asked = 8;
    const qsizetype step = std::max<qsizetype>(1, names.size() / asked);
    for (qsizetype i = 0; i < names.size(); i += step) {
        if (inodeOf(directory, names.at(i)) != listed[size_t(i)])
            return false;
    }
    return true;
}

void askEach(int directory, const NameList &names, qsizetype begin, qsizetype end,
             std::vector<quint64> &inodes)
{
    for (qsizetype i = begin; i < end; ++i)
        inodes[size_t(i)] = inodeOf(directory, names.at(i));
}

// A call per file, the one cost here that grows with the files: spread over every core.
std::vector<quint64> askedOneByOne(int directory, const NameList &names)
{
    constexpr qsizetype filesWorthAThread = 20000;
    std::vector<quint64> inodes(size_t(names.size()), 0);
    const qsizetype threads = std::clamp<qsizetype>(
        names.size() / filesWorthAThread, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    const qsizetype share = (names.size() + threads - 1) / threads;
    for (qsizetype begin = share; begin < names.size(); begin += share)
        helpers.emplace_back(askEach, directory, std::cref(names), begin,
                             std::min(begin + share, names.size()), std::ref(inodes));
    askEach(directory, names, 0, std::min(share, names.size()), inodes);
    for (std::thread &helper : helpers)
        helper.join();
    return inodes;
}

} // namespace

ListedFiles listFiles(int directory, const NameList &names)
{
    ListedFiles listed;
    listed.takenAt = nanosecondsSinceEpoch();
    readListing(directory, names, listed);
    if (!listingTellsInodes(directory, names, listed.inodes)) {
        listed.inodes = askedOneByOne(directory, names);
        return listed;
    }
    // A name the listing missed, made since the batch was planned, is asked for.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (listed.inodes[size_t(i)] == 0)
            listed.inodes[size_t(i)] = inodeOf(directory, names.at(i));
    }
    return listed;
}
