// SPDX-License-Identifier: MIT
#include "heldnames.h"
#include "systemcalls.h"

#include <QFile>
#include <QHashFunctions>
#include <QVarLengthArray>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

quint64 hashOf(QByteArrayView name)
{
    return qHash(name, 0);
}

// The hash of the name's bytes. Most names are ASCII, a byte for each unit: those are hashed
// without making their bytes anew, since every new name of a batch is looked up.
quint64 hashOfName(QStringView name)
{
    QVarLengthArray<char, 256> bytes(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= 0x80)
            return hashOf(QByteArrayView(QFile::encodeName(name.toString())));
        bytes[i] = char(unit);
    }
    return hashOf(QByteArrayView(bytes.data(), bytes.size()));
}

bool exists(const OpenDirectory &directory, QStringView name)
{
    struct stat status;
    return System::fstatat(directory.descriptor(), QFile::encodeName(name.toString()).constData(),
                           &status, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

void HeldNames::add(QByteArrayView name)
{
    m_hashes.push_back(hashOf(name));
}

void HeldNames::finish()
{
    std::sort(m_hashes.begin(), m_hashes.end());
    m_listed = true;
}

bool HeldNames::contains(const OpenDirectory &directory, QStringView name) const
{
    if (m_listed && !std::binary_search(m_hashes.begin(), m_hashes.end(), hashOfName(name)))
        return false;
    return exists(directory, name);
}
