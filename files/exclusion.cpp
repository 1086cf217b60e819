// SPDX-License-Identifier: MIT
#include "exclusion.h"
#include "systemcalls.h"

#include "givenpath.h"

#include <QFile>
#include <QFileInfo>

#include "writablefiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Tests one name against the reasons in turn, from the name alone to the file, its volume and its
// folder, and returns the first that applies. The order decides which reason is told: a read-only
// volume would fail the write check too, so it is asked about first.
Exclusion whyLeftOut(const QString &directory, const QString &name)
{
    if (name.startsWith(u'.'))
        return Exclusion::Hidden;
    const QString path = directory + u'/' + name;
    const QByteArray bytes = QFile::encodeName(path);
    if (QFile::decodeName(bytes) != path)
        return Exclusion::UndecodableName;
    switch (pathKind(path)) {
    case PathKind::Missing:
        return Exclusion::Missing;
    case PathKind::Directory:
    case PathKind::Other:
        return Exclusion::NotRegularFile;
    case PathKind::RegularFile:
        break;
    }
    struct statvfs volume;
    if (System::statvfs(bytes.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return Exclusion::ReadOnlyVolume;
    if (System::access(bytes.constData(), W_OK) != 0)
        return Exclusion::NotWritable;
    const int held =
        System::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened skips the ownership test.
    const bool ownOnly = held >= 0 && mayRenameOnlyOwnFiles(held);
    if (held >= 0)
        System::close(held);
    struct stat entry;
    // lstat gives a link's own owner, while access above follows the link to its target.
    if (ownOnly && System::lstat(bytes.constData(), &entry) == 0 &&
        entry.st_uid != System::geteuid())
        return Exclusion::NotOwnedShared;
    return Exclusion::None;
}
