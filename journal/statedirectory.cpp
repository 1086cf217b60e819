// SPDX-License-Identifier: MIT
#include "statedirectory.h"
#include "systemcalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt takes "/" for a home that HOME does not name; the password database knows the user's.
QString homeDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    // An empty or relative HOME is passed over, since the journals' place would otherwise change
    // with the folder the program is started from.
    if (!home.isEmpty() && !QDir::isRelativePath(home))
        return home;
    if (const passwd *user = System::getpwuid(System::geteuid());
        user && user->pw_dir && *user->pw_dir)
        return QFile::decodeName(user->pw_dir);
    return QDir::homePath();
}

} // namespace

QString stateDirectory()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is not meant to be used: the default stands instead.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = homeDirectory() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/moltavo");
}

StateFolder::StateFolder(Need need) : m_path(stateDirectory())
{
    if (need == Need::Made) {
        QDir().mkpath(QFileInfo(m_path).path());
        // Closed to group and others from the start. A failure, as when the folder is there
        // already, is left for open() to judge.
        System::mkdir(QFile::encodeName(m_path).constData(), 0700);
    }
    open();
}

StateFolder::~StateFolder()
{
    if (m_descriptor >= 0)
        System::close(m_descriptor);
}

void StateFolder::open()
{
    const int descriptor = System::open(QFile::encodeName(m_path).constData(),
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        // Kept before lstat() can change errno.
        m_errorNumber = errno;
        struct stat status;
        // The error number alone need not tell a link from a plain file, hence the look at the
        // path itself.
        if (System::lstat(QFile::encodeName(m_path).constData(), &status) == 0 &&
            S_ISLNK(status.st_mode))
            m_refusal = JournalRefusal::StateFolderIsLink;
        else if (m_errorNumber == ENOENT)
            m_missing = true;
        else
            m_refusal = JournalRefusal::StateFolderUnreadable;
        return;
    }
    struct stat status;
    // The open folder is examined, not its path, so what is judged is what the descriptor later
    // serves. Mode 0755 passes, 0775 does not.
    if (System::fstat(descriptor, &status) != 0) {
        m_errorNumber = errno;
        m_refusal = JournalRefusal::StateFolderUnreadable;
    } else if (status.st_uid != System::geteuid()) {
        m_refusal = JournalRefusal::StateFolderNotOwned;
    } else if (status.st_mode & (S_IWGRP | S_IWOTH)) {
        m_refusal = JournalRefusal::StateFolderOpenToOthers;
    }
    if (m_refusal != JournalRefusal::None) {
        System::close(descriptor);
        return;
    }
    // Set only after all the checks, as isTrusted() reads nothing else.
    m_descriptor = descriptor;
}

QStringList StateFolder::names(QStringView suffix) const
{
    QStringList found;
    if (m_descriptor < 0)
        return found;
    // closedir() also closes the descriptor it works on, so it gets a copy and m_descriptor stays
    // open.
    const int copy = System::dup(m_descriptor);
    DIR *directory = copy >= 0 ? System::fdopendir(copy) : nullptr;
    if (!directory) {
        if (copy >= 0)
            System::close(copy);
        return found;
    }
    // The copy shares its reading position with m_descriptor: without this, a second call would
    // begin where the last one ended.
    System::rewinddir(directory);
    while (const dirent *entry = System::readdir(directory)) {
        const QString name = QFile::decodeName(entry->d_name);
        // A bare suffix is no journal name. Asked for ".journal", this also leaves out names that
        // end in ".journal.damaged".
        if (name.endsWith(suffix) && name.size() > suffix.size())
            found.append(name);
    }
    System::closedir(directory);
    // readdir() promises no order, and recovery relies on this one when it walks the list from its
    // end.
    std::sort(found.begin(), found.end());
    return found;
}
