#include "collectfiles.h"

#include "plainfilename.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN

QStringList listMatching(const QString &directory, const QString &pattern)
{
    return QDir(directory).entryList({pattern}, QDir::Files | QDir::Writable, QDir::NoSort);
}

#else

bool isWritableFile(int directory, const char *name, unsigned char type)
{
    if (type != DT_REG) {
        struct stat status;
        if (::fstatat(directory, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            return false;
    }
    return ::faccessat(directory, name, W_OK, 0) == 0;
}

// Reads the entries itself to see each name's bytes: a name that does not decode to the same
// bytes would be renamed as another file, so it is left out.
QStringList listMatching(const QString &directory, const QString &pattern)
{
    const QRegularExpression filter = QRegularExpression::fromWildcard(pattern,
                                                                       Qt::CaseInsensitive);
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray bytes(entry->d_name);
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes || !filter.match(name).hasMatch())
            continue;
        if (isWritableFile(fd, entry->d_name, entry->d_type))
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

#endif

} // namespace

QList<TokenizedName> collectByPattern(const QString &directory, const TokenizedName &example)
{
    const QString pattern = example.namePattern();
    qDebug() << "pattern" << pattern;
    QStringList names = listMatching(directory, pattern);
    std::sort(names.begin(), names.end());
    QList<TokenizedName> files;
    files.reserve(names.size());
    for (const QString &name : std::as_const(names))
        files.append(TokenizedName(name));
    return files;
}

PathCollection collectFromPaths(const QString &directory, const QStringList &paths)
{
    const QString canonicalDirectory = QDir(directory).canonicalPath();
    PathCollection collection;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        // A missing directory canonicalizes to "", as does every missing path; a path that
        // ends in "/" names the directory itself, not a file in it.
        if (!canonicalDirectory.isEmpty() && isPlainFileName(file.fileName()) &&
            QDir(file.absolutePath()).canonicalPath() == canonicalDirectory)
            collection.files.append(TokenizedName(file));
        else
            collection.outside.append(path);
    }
    return collection;
}
