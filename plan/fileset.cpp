// SPDX-License-Identifier: MIT
#include "fileset.h"

#include "collectfiles.h"
#include "givenpath.h"

#include <QFileInfo>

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
    PatternListing listing =
        listByPattern(*files.m_opened, files.m_example, &files.m_held, progress);
    files.m_names = std::move(listing.names);
    files.m_undecodable = listing.undecodable;
    return files;
}

FileSet FileSet::fromPaths(const QString &examplePath, const QStringList &paths)
{
    FileSet files(examplePath);
    PathCollection picked = collectFromPaths(files.m_directory, paths);
    files.m_names = NameList::fromStringList(picked.names);
    files.m_outside = std::move(picked.outside);
    return files;
}
