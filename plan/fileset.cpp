// SPDX-License-Identifier: MIT
#include "fileset.h"

#include "collectfiles.h"
#include "givenpath.h"
#include "nameindex.h"

#include <QFileInfo>

// Gathers the files of one directory, by the example's shape, by another shape or from paths
// picked by hand. The private constructor settles the example, its directory and the opened
// handle, and byPattern() and fromPaths() fill in the names from there. withShape() and
// withAdded() leave their set as it is and return a new one that shares the same opened directory.
FileSet::FileSet(const QString &examplePath)
{
    const QFileInfo example(examplePath);
    m_example = TokenizedName(example.fileName());
    m_directory = holdingDirectory(examplePath);
    m_opened = std::make_shared<const OpenDirectory>(m_directory);
}

FileSet FileSet::byPattern(const QString &examplePath, const WorkProgress *progress)
{
    FileSet files(examplePath);
    // Made for the volume's kind before the listing, which receives it by pointer.
    files.m_held = HeldNames(volumeKind(files.m_opened->descriptor()));
    PatternListing listing =
        listByPattern(*files.m_opened, files.m_example, &files.m_held, progress);
    files.m_names = std::move(listing.names);
    files.m_undecodable = listing.undecodable;
    files.m_notWritable = listing.notWritable;
    files.m_notOwned = listing.notOwned;
    return files;
}

FileSet FileSet::withShape(const NameShape &shape, const WorkProgress *progress) const
{
    // Starts empty rather than as a copy, so that names, counts and the hand-picked mark of this
    // set do not carry over to the new selection.
    FileSet files;
    files.m_example = m_example;
    files.m_directory = m_directory;
    files.m_opened = m_opened;
    files.m_held = HeldNames(volumeKind(m_opened->descriptor()));
    PatternListing listing = listByShape(*m_opened, shape, &files.m_held, progress);
    files.m_names = std::move(listing.names);
    files.m_undecodable = listing.undecodable;
    files.m_notWritable = listing.notWritable;
    files.m_notOwned = listing.notOwned;
    return files;
}

FileSet FileSet::fromPaths(const QString &examplePath, const QStringList &paths)
{
    FileSet files(examplePath);
    PathCollection picked = collectFromPaths(files.m_directory, paths);
    files.m_names = NameList::fromStringList(picked.names);
    files.m_outside = std::move(picked.outside);
    files.m_handPicked = true;
    return files;
}

FileSet FileSet::withAdded(const QStringList &paths) const
{
    FileSet files = *this;
    files.m_handPicked = true;
    PathCollection picked = collectFromPaths(m_directory, paths);
    // Indexes this set's own names, which stay unchanged while the copy grows.
    const NameIndex present(m_names);
    for (const QString &name : std::as_const(picked.names)) {
        if (present.indexOf(name) < 0)
            files.m_names.append(name);
    }
    // Replaces the earlier list: outside() then speaks only of the paths just added.
    files.m_outside = std::move(picked.outside);
    return files;
}
