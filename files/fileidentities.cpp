// SPDX-License-Identifier: MIT
#include "fileidentities.h"
#include "systemcalls.h"

#include "directoryentries.h"
#include "listingmatch.h"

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
