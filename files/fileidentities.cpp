// SPDX-License-Identifier: MIT
#include "fileidentities.h"
#include "systemcalls.h"

#include "directoryentries.h"
#include "hashedindices.h"
#include "namehash.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>

namespace {

quint64 nanosecondsSinceEpoch()
{
    using namespace std::chrono;
    return quint64(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

// Each name's hash is asked of the table's memory a few names before it is inserted.
HashedIndices hashed(const NameList &names)
{
    constexpr qsizetype ahead = 16;
    HashedIndices table(size_t(names.size()));
    std::array<quint64, ahead> hashes;
    for (qsizetype i = 0; i < std::min(ahead, names.size()); ++i) {
        hashes[size_t(i)] = nameHash(names.at(i));
        table.prefetch(hashes[size_t(i)]);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        quint64 &hash = hashes[size_t(i % ahead)];
        table.insert(hash, quint32(i));
        if (i + ahead < names.size()) {
            hash = nameHash(names.at(i + ahead));
            table.prefetch(hash);
        }
    }
    return table;
}

// The listing's entries matched to the names some entries behind the listing: what a match
// reads (the table's slot, where the name lies, its text) is asked of memory while the entries
// before it are matched, since a million matches land anywhere in it.
class ListingMatch
{
public:
    ListingMatch(const NameList &names, std::vector<bool> &seen, ListedFiles &listed)
        : m_names(names), m_byHash(hashed(names)), m_seen(seen), m_listed(listed)
    {
    }

    void add(QByteArrayView entry, quint64 inode)
    {
        Pending &slot = pending(m_added);
        if (m_added >= depth)
            match(slot);
        slot.name.assign(entry.data(), size_t(entry.size()));
        slot.hash = nameHash(entry);
        slot.inode = inode;
        slot.candidate = -1;
        m_byHash.prefetch(slot.hash);
        ++m_added;
        if (m_added > placeAfter) {
            Pending &placed = pending(m_added - 1 - placeAfter);
            placed.candidate = m_byHash.firstWithHash(placed.hash);
            if (placed.candidate >= 0)
                m_names.prefetchPlace(placed.candidate);
        }
        if (m_added > textAfter) {
            const Pending &texted = pending(m_added - 1 - textAfter);
            if (texted.candidate >= 0)
                m_names.prefetchText(texted.candidate);
        }
    }

    void finish()
    {
        for (qsizetype i = std::max<qsizetype>(0, m_added - depth); i < m_added; ++i)
            match(pending(i));
    }

private:
    struct Pending
    {
        std::string name;
        quint64 hash = 0;
        quint64 inode = 0;
        qsizetype candidate = -1;
    };
    static constexpr qsizetype placeAfter = 8;
    static constexpr qsizetype textAfter = 16;
    static constexpr qsizetype depth = 24;

    Pending &pending(qsizetype added) { return m_pending[size_t(added % depth)]; }

    void match(const Pending &entry)
    {
        const QByteArrayView bytes(entry.name.data(), qsizetype(entry.name.size()));
        m_byHash.forEachWithHash(entry.hash, [&](qsizetype index) {
            if (!m_seen[size_t(index)] && sameName(m_names.at(index), bytes)) {
                m_seen[size_t(index)] = true;
                m_listed.inodes[size_t(index)] = entry.inode;
                m_listed.listingOrder.push_back(quint32(index));
            }
        });
    }

    const NameList &m_names;
    const HashedIndices m_byHash;
    std::vector<bool> &m_seen;
    ListedFiles &m_listed;
    std::array<Pending, depth> m_pending;
    qsizetype m_added = 0;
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
        ListingMatch match(names, seen, listed);
        forEachEntry(listing, [&match](const char *entry, unsigned char, quint64 inode) {
            match.add(QByteArrayView(entry), inode);
        });
        match.finish();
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
bool listingTellsInodes(int directory, const NameList &names, const LargeVector<quint64> &listed)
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
             LargeVector<quint64> &inodes)
{
    for (qsizetype i = begin; i < end; ++i)
        inodes[size_t(i)] = inodeOf(directory, names.at(i));
}

// A call per file, the one cost here that grows with the files: spread over every core.
LargeVector<quint64> askedOneByOne(int directory, const NameList &names)
{
    constexpr qsizetype filesWorthAThread = 20000;
    LargeVector<quint64> inodes(size_t(names.size()), 0);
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
