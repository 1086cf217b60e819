// SPDX-License-Identifier: MIT
#include "journalfolder.h"

#include "volumeidentity.h"

#include <sys/stat.h>

bool isJournalFolder(const JournalHead &head, int directory)
{
    struct stat identity;
    if (::fstat(directory, &identity) != 0 || quint64(identity.st_dev) != head.device ||
        quint64(identity.st_ino) != head.inode)
        return false;
    return head.born == 0 || birthTimeOf(directory) == head.born;
}
