// SPDX-License-Identifier: MIT
#include "folderlook.h"
#include "systemcalls.h"

#include "directoryentries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Keeps a snapshot of the names listed in a folder and answers questions about the folder from it,
// adding a fresh stat where details are wanted. The snapshot is taken on construction and by
// refresh(); the removals neither consult nor update it, so a removed name stays listed until the
// next refresh(). The directory descriptor is borrowed: it is not closed here and has to stay open
// as long as the object is used.
FolderLook::FolderLook(int directory) : m_directory(directory)
{
    refresh();
}

void FolderLook::refresh()
{
    m_names.clear();
    // A descriptor of its own, so that the listing does not move the directory's.
    const int listing = System::openat(m_directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that can't be opened leaves the set empty, so each name then counts as absent.
    if (listing < 0)
        return;
    forEachEntry(listing,
                 [this](const char *name, unsigned char, quint64) { m_names.insert(name); });
    System::close(listing);
}

bool FolderLook::lists(const char *name) const
{
    return m_names.contains(QByteArray::fromRawData(name, qsizetype(qstrlen(name))));
}

FolderLook::Entry FolderLook::look(const char *name) const
{
    Entry entry;
    struct stat status;
    // The listing is asked first, since on a volume that ignores case fstatat would also find
    // "a.txt" where only "A.txt" is listed.
    if (!lists(name) || System::fstatat(m_directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return entry;
    entry.listed = true;
    entry.emptyFile = S_ISREG(status.st_mode) && status.st_size == 0;
    entry.inode = status.st_ino;
    entry.links = status.st_nlink;
    return entry;
}

bool FolderLook::listsNameBeginningWith(const QByteArray &prefix) const
{
    for (const QByteArray &name : m_names) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

bool FolderLook::removeEmptyFile(const char *name, quint64 inode)
{
    const int file =
        System::openat(m_directory, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return false;
    struct stat opened, named;
    // unlinkat takes a name, not a descriptor, so the name must still lead to the very file whose
    // emptiness was checked.
    const bool same = System::fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      opened.st_size == 0 && opened.st_ino == inode &&
                      System::fstatat(m_directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
    const bool removed = same && System::unlinkat(m_directory, name, 0) == 0;
    System::close(file);
    return removed;
}

bool FolderLook::removeSecondName(const char *name, const char *kept)
{
    struct stat first, second;
    // One inode with a link count of 1 is a single name reached by two spellings, and unlinking it
    // would lose the file.
    if (System::fstatat(m_directory, name, &first, AT_SYMLINK_NOFOLLOW) != 0 ||
        System::fstatat(m_directory, kept, &second, AT_SYMLINK_NOFOLLOW) != 0 ||
        first.st_ino != second.st_ino || first.st_dev != second.st_dev || first.st_nlink < 2)
        return false;
    return System::unlinkat(m_directory, name, 0) == 0;
}
