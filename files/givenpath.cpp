// SPDX-License-Identifier: MIT
#include "givenpath.h"

#include <QDir>
#include <QFileInfo>

// Tells what a path leads to and which folder holds it.
PathKind pathKind(const QString &path)
{
    const QFileInfo file(path);
    // A link whose target is gone counts as missing.
    if (!file.exists())
        return PathKind::Missing;
    if (file.isDir())
        return PathKind::Directory;
    return file.isFile() ? PathKind::RegularFile : PathKind::Other;
}

QString holdingDirectory(const QString &path)
{
    return QFileInfo(path).absoluteDir().canonicalPath();
}
