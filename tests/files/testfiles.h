// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <sys/types.h>

// Small file-system helpers for the fixtures. Paths are bytes, so that names that do not
// decode can be made. Each returns whether it worked.
bool writeFile(const QByteArray &path, const QByteArray &contents);
bool makeSymlink(const QByteArray &target, const QByteArray &path);
bool makeFifo(const QByteArray &path);
bool makeSocket(const QByteArray &path);
bool makeDirectory(const QByteArray &path);

// Removes what the directory holds, whatever the bytes of the names (QDir cannot remove a name
// that does not decode), and leaves the directory itself.
bool emptyDirectory(const QByteArray &path);

// Sets or clears the immutable attribute (chattr +i / -i). On failure returns why.
QString setImmutable(const QByteArray &path, bool immutable);

// Clears the immutable attribute when it goes out of scope, so QTemporaryDir can clean up.
class ImmutableGuard
{
public:
    explicit ImmutableGuard(const QByteArray &path) : m_path(path) {}
    ~ImmutableGuard() { setImmutable(m_path, false); }
    ImmutableGuard(const ImmutableGuard &) = delete;
    ImmutableGuard &operator=(const ImmutableGuard &) = delete;

private:
    QByteArray m_path;
};

// Whether access() answers for this process as root, overriding file permissions.
bool mayOverridePermissions();

// Runs `work` in a child process that has given up overriding file permissions, and returns
// what it returned; nothing when the child failed.
std::optional<QStringList> inChildWithoutOverride(const std::function<QStringList()> &work);

// The same, in a child process of that user and group alone, as an ordinary user runs it.
std::optional<QStringList> inChildAsUser(uid_t user, gid_t group,
                                         const std::function<QStringList()> &work);
