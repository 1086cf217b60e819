// SPDX-License-Identifier: MIT
#include "journalfolder.h"
#include "systemcalls.h"

#include "volumeidentity.h"

#include <QFile>

#include <sys/stat.h>

bool isJournalFolder(const JournalHead &head, const OpenDirectory &directory)
{
    struct stat identity;
    if (!directory.isOpen() || System::fstat(directory.descriptor(), &identity) != 0)
        return false;
    const QByteArray volume =
        head.volume.isEmpty() ? QByteArray() : volumeIdentity(directory.descriptor());
    if (!volume.isEmpty() && volume != head.volume)
        return false;
    if (quint64(identity.st_dev) == head.device && quint64(identity.st_ino) == head.inode)
        return head.born == 0 || birthTimeOf(directory.descriptor()) == head.born;
    const bool samePath = QFile::encodeName(directory.path()) == head.directory;
    // FAT, exFAT and FUSE give a folder a new number whenever the system forgets it: on the
    // same mount the path tells.
    if (samePath && quint64(identity.st_dev) == head.device &&
        !keepsFileIdentities(directory.descriptor()))
        return true;
    return samePath && !volume.isEmpty();
}
