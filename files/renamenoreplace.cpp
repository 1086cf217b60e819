// SPDX-License-Identifier: MIT
#include "renamenoreplace.h"

#include "plainfilename.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QDir>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

#ifdef Q_OS_WIN

bool renameNoReplace(const OpenDirectory &directory, QStringView from, QStringView to,
                     QString *error)
{
    if (!isPlainFileName(from) || !isPlainFileName(to))
        return fail(error, QStringLiteral("not a plain file name"));
    const QDir dir(directory.path());
    const QString source = QDir::toNativeSeparators(dir.absoluteFilePath(from.toString()));
    const QString target = QDir::toNativeSeparators(dir.absoluteFilePath(to.toString()));
    // Without MOVEFILE_REPLACE_EXISTING the call fails on an existing target, and without
    // MOVEFILE_COPY_ALLOWED it never copies.
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(source.utf16()),
                    reinterpret_cast<LPCWSTR>(target.utf16()), 0))
        return true;
    return fail(error, QStringLiteral("MoveFileExW failed with error %1").arg(GetLastError()));
}

#else

namespace {

// A name that the file system would see differently from how it is shown is refused:
// renaming it would act on another file.
bool encode(QStringView name, QByteArray &encoded)
{
    // ASCII is its own encoding, both ways.
    encoded.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= 0x80) {
            encoded = QFile::encodeName(name.toString());
            return !encoded.contains('\0') && QFile::decodeName(encoded) == name;
        }
        if (unit == 0)
            return false;
        encoded[i] = char(unit);
    }
    return true;
}

// The C library's wrapper where it has one, so that fault-injection tests can stand in for it.
#if defined(__GLIBC__) && defined(__GLIBC_PREREQ)
#if __GLIBC_PREREQ(2, 28)
#define MOLTAVO_RENAMEAT2_WRAPPER
#endif
#endif

int renameat2NoReplace(int directory, const char *from, const char *to)
{
#ifdef MOLTAVO_RENAMEAT2_WRAPPER
    return ::renameat2(directory, from, directory, to, RENAME_NOREPLACE);
#elif defined(SYS_renameat2)
    return int(::syscall(SYS_renameat2, directory, from, directory, to, 1 /* RENAME_NOREPLACE */));
#else
    errno = EINVAL;
    return -1;
#endif
}

} // namespace

bool renameNoReplace(const OpenDirectory &directory, QStringView from, QStringView to,
                     QString *error)
{
    if (!directory.isOpen())
        return fail(error, QStringLiteral("the directory is not open"));
    QByteArray source, target;
    if (!isPlainFileName(from) || !isPlainFileName(to) || !encode(from, source)
        || !encode(to, target))
        return fail(error, QStringLiteral("not a plain file name"));

    const int fd = directory.descriptor();
    if (renameat2NoReplace(fd, source.constData(), target.constData()) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));

    // The file system cannot refuse to replace: a hard link can never replace either.
    if (::linkat(fd, source.constData(), fd, target.constData(), 0) != 0)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (::unlinkat(fd, source.constData(), 0) != 0) {
        const int unlinkError = errno;
        ::unlinkat(fd, target.constData(), 0);
        return fail(error, QString::fromLocal8Bit(std::strerror(unlinkError)));
    }
    return true;
}

#endif
