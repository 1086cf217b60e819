// SPDX-License-Identifier: MIT
#include "heldnames.h"
#include "namehash.h"
#include "systemcalls.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool exists(const OpenDirectory &directory, QStringView name)
{
    struct stat status;
    // A symbolic link counts as an entry itself, even when its target is gone. A failed call of
    // whatever cause reads as no entry.
    return System::fstatat(directory.descriptor(), QFile::encodeName(name.toString()).constData(),
                           &status, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

void HeldNames::add(QByteArrayView name)
{
    // The folding has to match the one in contains, or a held name would hash differently and look
    // free.
    if (ignoresCase(m_volume))
        m_hashes.push_back(nameHash(comparedForm(m_volume, QFile::decodeName(name.toByteArray()))));
    else
        m_hashes.push_back(nameHash(name));
}

void HeldNames::finish()
{
    m_table = HashedIndices(m_hashes.size());
    for (size_t i = 0; i < m_hashes.size(); ++i)
        m_table.insert(m_hashes[i], quint32(i));
    m_hashes = {};
    m_listed = true;
}

bool HeldNames::contains(const OpenDirectory &directory, QStringView name) const
{
    if (m_listed) {
        const quint64 hash =
            ignoresCase(m_volume) ? nameHash(comparedForm(m_volume, name)) : nameHash(name);
        // A missing hash settles the answer without a system call; a present one may be a
        // collision.
        if (!m_table.containsHash(hash))
            return false;
    }
    return exists(directory, name);
}
