// SPDX-License-Identifier: MIT
#include "exclusion.h"

#include "givenpath.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

Exclusion whyLeftOut(const QString &directory, const QString &name)
{
    if (name.startsWith(u'.'))
        return Exclusion::Hidden;
    const QString path = directory + u'/' + name;
#ifndef Q_OS_WIN
    const QByteArray bytes = QFile::encodeName(path);
    if (QFile::decodeName(bytes) != path)
        return Exclusion::UndecodableName;
#endif
    switch (pathKind(path)) {
    case PathKind::Missing:
        return Exclusion::Missing;
    case PathKind::Directory:
    case PathKind::Other:
        return Exclusion::NotRegularFile;
    case PathKind::RegularFile:
        break;
    }
#ifdef Q_OS_WIN
    return QFileInfo(path).isWritable() ? Exclusion::None : Exclusion::NotWritable;
#else
    struct statvfs volume;
    if (::statvfs(bytes.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return Exclusion::ReadOnlyVolume;
    if (::access(bytes.constData(), W_OK) != 0)
        return Exclusion::NotWritable;
    return Exclusion::None;
#endif
}
