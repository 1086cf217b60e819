#include "fileset.h"

#include "collectfiles.h"

#include <QDir>
#include <QFileInfo>

FileSet::FileSet(const QString &examplePath)
{
    const QFileInfo example(examplePath);
    m_example = TokenizedName(example.fileName());
    m_directory = QDir(example.absolutePath()).canonicalPath();
}

FileSet FileSet::byPattern(const QString &examplePath)
{
    FileSet files(examplePath);
    files.m_names = listByPattern(files.m_directory, files.m_example, &files.m_held);
    return files;
}

FileSet FileSet::fromPaths(const QString &examplePath, const QStringList &paths)
{
    FileSet files(examplePath);
    PathCollection picked = collectFromPaths(files.m_directory, paths);
    files.m_names = NameList::fromStringList(namesOf(picked.files));
    files.m_outside = std::move(picked.outside);
    return files;
}
