// SPDX-License-Identifier: MIT
#include "dirsnapshot.h"

#include <QFile>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes bytes printable without losing any. Valid UTF-8 keeps its letters, and only control
// characters and backslashes are escaped: a tab becomes \x09. Escaping the backslash itself, as
// \x5c, keeps a literal one distinct from an escape.
QString showBytes(const QByteArray &bytes)
{
    const QString decoded = QString::fromUtf8(bytes);
    // Invalid input decodes to replacement characters and so fails to convert back. A lone byte ff
    // comes back as ef bf bd, so the byte loop below shows it as \xff.
    const bool roundTrips = decoded.toUtf8() == bytes;
    QString shown;
    if (roundTrips) {
        for (const QChar c : decoded) {
            if (c.unicode() < 0x20 || c == u'\\')
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
        return shown;
    }
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        if (b < 0x20 || b >= 0x7f || b == '\\')
            shown += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
        else
            shown += QLatin1Char(byte);
    }
    return shown;
}

// Uses lstat, so a symlink is described itself and not what it points to. The inode number tells a
// file that was moved from a new one with equal contents; directories are listed without it.
QString describe(const QByteArray &path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return QStringLiteral("missing");
    const QString inode = QStringLiteral(" #%1").arg(quint64(status.st_ino));
    if (S_ISREG(status.st_mode)) {
        // Read by bytes: QFile cannot open a name that does not decode.
        QByteArray contents;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[4096];
            ssize_t n;
            // Zero marks the end of the file and a negative result an error; both stop the loop.
            while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
                contents.append(buffer, n);
            ::close(fd);
        }
        return QStringLiteral("file \"%1\"").arg(showBytes(contents)) + inode;
    }
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        // readlink adds no terminator and returns the length, so the zero-filled buffer is cut to
        // it, or to nothing on failure.
        target.truncate(n < 0 ? 0 : n);
        return QStringLiteral("symlink to \"%1\"").arg(showBytes(target)) + inode;
    }
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("directory");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo") + inode;
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket") + inode;
    return QStringLiteral("other") + inode;
}

// Adds one line per entry below root, with paths relative to it; an empty relative path means root
// itself. A directory that cannot be opened adds no lines. Names are collected and the handle
// closed before descending, so handles do not pile up with depth.
void walk(const QByteArray &root, const QByteArray &relative, QStringList &lines)
{
    const QByteArray path = relative.isEmpty() ? root : root + '/' + relative;
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return;
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    for (const QByteArray &name : std::as_const(names)) {
        const QByteArray child = relative.isEmpty() ? name : relative + '/' + name;
        const QByteArray childPath = root + '/' + child;
        lines.append(showBytes(child) + u'\t' + describe(childPath));
        struct stat status;
        // As lstat does not follow links, a symlink to a directory is listed but not entered, and
        // a link pointing back up cannot cause endless recursion.
        if (::lstat(childPath.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            walk(root, child, lines);
    }
}

} // namespace

QStringList snapshot(const QString &root)
{
    QStringList lines;
    walk(QFile::encodeName(root), QByteArray(), lines);
    // readdir gives no fixed order, so sorting is what makes two snapshots comparable.
    lines.sort();
    return lines;
}

// Builds a line in the same format as walk, so it can be matched against a snapshot; a path that
// does not exist is described as "missing".
QString snapshotLine(const QString &root, const QByteArray &relativePath)
{
    return showBytes(relativePath) + u'\t' + describe(QFile::encodeName(root) + '/' + relativePath);
}

// Turns a snapshot into the one expected after a rename: the path changes while the description,
// inode included, stays. Names are paired by index, so newNames must be at least as long as
// oldNames.
QStringList withRenamed(const QStringList &lines, const QString &directory,
                        const QStringList &oldNames, const QStringList &newNames)
{
    const auto key = [&](const QString &name) {
        const QByteArray bytes = QFile::encodeName(name);
        return showBytes(directory.isEmpty() ? bytes : QFile::encodeName(directory) + '/' + bytes) +
               u'\t';
    };
    QHash<QString, QString> renames;
    for (qsizetype i = 0; i < oldNames.size(); ++i)
        renames.insert(key(oldNames.at(i)), key(newNames.at(i)));
    QStringList result;
    for (const QString &line : lines) {
        // showBytes escapes tabs inside names, so the first real tab is always the separator.
        const qsizetype tab = line.indexOf(u'\t');
        const QString prefix = line.left(tab + 1);
        // Each line is looked up once by its old path, so swapping a and b works without one
        // rename undoing the other.
        result.append(renames.contains(prefix) ? renames.value(prefix) + line.mid(tab + 1) : line);
    }
    // New names can sort elsewhere, so the order has to be restored to match snapshot().
    result.sort();
    return result;
}
