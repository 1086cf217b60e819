// SPDX-License-Identifier: MIT
#include "exclusion.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

Exclusion whyLeftOut(const QString &directory, const QString &name)
{
    if (name.startsWith(u'.'))
        return Exclusion::Hidden;
    const QString path = directory + u'/' + name;
#ifdef Q_OS_WIN
    const QFileInfo file(path);
    if (!file.exists())
        return Exclusion::Missing;
    if (!file.isFile())
        return Exclusion::NotRegularFile;
    return file.isWritable() ? Exclusion::None : Exclusion::NotWritable;
#else
    const QByteArray bytes = QFile::encodeName(path);
    if (QFile::decodeName(bytes) != path)
        return Exclusion::UndecodableName;
    struct stat status;
    if (::stat(bytes.constData(), &status) != 0)
        return Exclusion::Missing;
    if (!S_ISREG(status.st_mode))
        return Exclusion::NotRegularFile;
    struct statvfs volume;
    if (::statvfs(bytes.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return Exclusion::ReadOnlyVolume;
    if (::access(bytes.constData(), W_OK) != 0)
        return Exclusion::NotWritable;
    return Exclusion::None;
#endif
}
