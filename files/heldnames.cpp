// SPDX-License-Identifier: MIT
#include "heldnames.h"

#include <QFile>
#include <QHashFunctions>

#include <algorithm>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDir>
#include <QFileInfo>
#endif

namespace {

quint64 hashOf(QByteArrayView name)
{
    return qHash(name, 0);
}

bool exists(const OpenDirectory &directory, QStringView name)
{
#ifdef Q_OS_WIN
    return QFileInfo::exists(QDir(directory.path()).absoluteFilePath(name.toString()));
#else
    struct stat status;
    return ::fstatat(directory.descriptor(), QFile::encodeName(name.toString()).constData(),
                     &status, AT_SYMLINK_NOFOLLOW) == 0;
#endif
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
    if (m_listed && !std::binary_search(m_hashes.begin(), m_hashes.end(),
                                        hashOf(QFile::encodeName(name.toString()))))
        return false;
    return exists(directory, name);
}
