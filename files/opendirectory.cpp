// SPDX-License-Identifier: MIT
#include "opendirectory.h"
#include "systemcalls.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

// Opens the directory once and holds the descriptor until destruction; a failed open leaves it
// negative, which isOpen reports and the destructor skips.
OpenDirectory::OpenDirectory(const QString &path) : m_path(path)
{
    m_descriptor =
        System::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

OpenDirectory::~OpenDirectory()
{
    if (m_descriptor >= 0)
        System::close(m_descriptor);
}

bool OpenDirectory::isOpen() const
{
    return m_descriptor >= 0;
}
