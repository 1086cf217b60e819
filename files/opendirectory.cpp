// SPDX-License-Identifier: MIT
#include "opendirectory.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QDir>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

// Windows has no directory descriptors: names are joined to the path.
OpenDirectory::OpenDirectory(const QString &path) : m_path(path)
{
    m_descriptor = QDir(path).exists() ? 0 : -1;
}

OpenDirectory::~OpenDirectory() = default;

#else

OpenDirectory::OpenDirectory(const QString &path) : m_path(path)
{
    m_descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

OpenDirectory::~OpenDirectory()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

#endif

bool OpenDirectory::isOpen() const
{
    return m_descriptor >= 0;
}
