// SPDX-License-Identifier: MIT
#include "collectfiles.h"
#include "systemcalls.h"

#include "patternfilter.h"
#include "plainfilename.h"
#include "trace.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "directoryentries.h"
#include "writabilityqueue.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A shape other than the example's own, asked as PatternFilter is.
struct ShapeFilter
{
    const NameShape &shape;
    bool matches(QStringView name) const { return shape.matches(name); }
};

// The name as the bytes decode, and whether it encodes back to the same bytes: one that does
// not would be renamed as another file.
bool decodeExactly(const char *bytes, QString &name)
{
    const size_t length = std::strlen(bytes);
    // Most names are ASCII, which decodes one byte to one character.
    name.resize(qsizetype(length));
    QChar *characters = name.data();
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            const QByteArrayView encoded(bytes, qsizetype(length));
            name = QFile::decodeName(encoded.toByteArray());
            return QFile::encodeName(name) == encoded;
        }
        characters[i] = QChar(byte);
    }
    return true;
}

// Room for about as many names as the directory's size tells: a list grown step by step
// would copy a million names several times over.
void reserveForDirectory(NameList &names, int directory)
{
    // Most file systems give a directory a size of some 20 to 40 bytes an entry.
    constexpr qsizetype bytesPerEntry = 32;
    constexpr qsizetype charactersPerName = 16;
    constexpr qsizetype mostEntries = qsizetype(1) << 24;
    struct stat status;
    if (System::fstat(directory, &status) != 0 || status.st_size <= 0)
        return;
    const qsizetype entries = std::min(qsizetype(status.st_size) / bytesPerEntry, mostEntries);
    names.reserve(entries, entries * charactersPerName);
}

// The names but those at the given positions, which are in ascending order.
NameList without(const NameList &names, const std::vector<qsizetype> &positions)
{
    NameList kept;
    kept.reserve(names.size() - qsizetype(positions.size()), 0);
    auto next = positions.begin();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (next != positions.end() && *next == i)
            ++next;
        else
            kept.append(names.at(i));
    }
    return kept;
}

// Reads the entries itself, to see each name's bytes and type without asking the file system
// again for each file; asks which it may write while it reads on.
template <typename Filter>
PatternListing listMatching(const OpenDirectory &directory, const Filter &filter, HeldNames *held,
                            const WorkProgress *progress)
{
    PatternListing listing;
    // A description of its own: reading the entries moves its position, not the held one's.
    const int fd = directory.isOpen() ? System::openat(directory.descriptor(), ".",
                                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                      : -1;
    if (fd < 0)
        return listing;
    reserveForDirectory(listing.names, fd);
    constexpr qsizetype undecodable = -1;
    WritabilityQueue writable(fd, progress);
    QString name;
    forEachEntry(fd, [&](const char *entry, unsigned char type, quint64) {
        const bool hidden = entry[0] == '.';
        if (!hidden && decodeExactly(entry, name)) {
            if (filter.matches(name)) {
                if (!writable.isKnownWritable(type))
                    writable.ask(entry, type, listing.names.size());
                listing.names.append(name);
                return;
            }
        } else if (!hidden) {
            // Its shape cannot be told: the user hears that it was left out, if writable.
            writable.ask(entry, type, undecodable);
        }
        const bool dotOrDotDot = hidden && (entry[1] == 0 || (entry[1] == '.' && entry[2] == 0));
        if (held && !dotOrDotDot)
            held->add(QByteArrayView(entry));
    });
    std::vector<qsizetype> refused;
    writable.answer([&](qsizetype tag, const char *entry, Exclusion why) {
        if (tag == undecodable) {
            listing.undecodable += why == Exclusion::None ? 1 : 0;
        } else if (why != Exclusion::None) {
            refused.push_back(tag);
            if (why == Exclusion::NotOwnedShared)
                ++listing.notOwned;
            else
                ++listing.notWritable;
            if (held)
                held->add(QByteArrayView(entry));
        }
    });
    System::close(fd);
    if (held)
        held->finish();
    if (!refused.empty()) {
        std::sort(refused.begin(), refused.end());
        listing.names = without(listing.names, refused);
    }
    return listing;
}

} // namespace

PatternListing listByPattern(const QString &directory, const TokenizedName &example,
                             HeldNames *held, const WorkProgress *progress)
{
    return listByPattern(OpenDirectory(directory), example, held, progress);
}

PatternListing listByPattern(const OpenDirectory &directory, const TokenizedName &example,
                             HeldNames *held, const WorkProgress *progress)
{
    qCDebug(moltavoTrace) << "pattern" << example.namePattern();
    PatternListing listing = listMatching(directory, PatternFilter(example), held, progress);
    listing.names = listing.names.sorted();
    return listing;
}

PatternListing listByShape(const OpenDirectory &directory, const NameShape &shape, HeldNames *held,
                           const WorkProgress *progress)
{
    if (shape.kind() == NameShape::Kind::Example)
        return listByPattern(directory, shape.example(), held, progress);
    qCDebug(moltavoTrace) << "pattern" << shape.shown();
    PatternListing listing = listMatching(directory, ShapeFilter{shape}, held, progress);
    listing.names = listing.names.sorted();
    return listing;
}

PathCollection collectFromPaths(const QString &directory, const QStringList &paths)
{
    const QString canonicalDirectory = QDir(directory).canonicalPath();
    PathCollection collection;
    QSet<QString> taken;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        // A missing directory canonicalizes to "", as does every missing path; a path that
        // ends in "/" names the directory itself, not a file in it.
        if (!canonicalDirectory.isEmpty() && isPlainFileName(file.fileName()) &&
            QDir(file.absolutePath()).canonicalPath() == canonicalDirectory) {
            if (!taken.contains(file.fileName())) {
                taken.insert(file.fileName());
                collection.names.append(file.fileName());
            }
        } else {
            collection.outside.append(path);
        }
    }
    return collection;
}
