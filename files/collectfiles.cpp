#include "collectfiles.h"

#include "patternfilter.h"
#include "plainfilename.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#endif

namespace {

#ifdef Q_OS_WIN

NameList listMatching(const QString &directory, const QString &pattern)
{
    return NameList::fromStringList(
        QDir(directory).entryList({pattern}, QDir::Files | QDir::Writable, QDir::NoSort));
}

#else

// Whether this process may write every regular file of the directory, which spares asking
// file by file: so it is when the file system is mounted read-write and the asking would be
// answered by root's power to override file permissions. access() asks as the real user and,
// for root, with the permitted capabilities. The kernel still refuses to rename an immutable
// file; the batch then stops and is undone.
bool mayWriteEveryFile(int directory)
{
#ifdef Q_OS_LINUX
    if (::getuid() != 0 || (::prctl(PR_GET_SECUREBITS) & SECBIT_NO_SETUID_FIXUP))
        return false;
    struct statvfs fileSystem;
    if (::fstatvfs(directory, &fileSystem) != 0 || (fileSystem.f_flag & ST_RDONLY))
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, capabilities) != 0)
        return false;
    return capabilities[CAP_DAC_OVERRIDE / 32].permitted & (1u << (CAP_DAC_OVERRIDE % 32));
#else
    Q_UNUSED(directory);
    return false;
#endif
}

bool isWritableFile(int directory, const char *name, unsigned char type, bool mayWriteEvery)
{
    if (type == DT_REG && mayWriteEvery)
        return true;
    if (type != DT_REG) {
        struct stat status;
        if (::fstatat(directory, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            return false;
    }
    return ::faccessat(directory, name, W_OK, 0) == 0;
}

// The name as the bytes decode, and whether it encodes back to the same bytes: one that does
// not would be renamed as another file.
bool decodeExactly(const char *bytes, QString &name)
{
    const size_t length = std::strlen(bytes);
    // Most names are ASCII, which decodes one byte to one character.
    name.resize(qsizetype(length));
    QChar *characters = name.data();
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            const QByteArrayView encoded(bytes, qsizetype(length));
            name = QFile::decodeName(encoded.toByteArray());
            return QFile::encodeName(name) == encoded;
        }
        characters[i] = QChar(byte);
    }
    return true;
}

// Reads the entries itself, to see each name's bytes and type without asking the file system
// again for each file.
NameList listMatching(const QString &directory, const QString &pattern)
{
    const PatternFilter filter(pattern);
    NameList names;
    DIR *dir = ::opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    const bool mayWriteEvery = mayWriteEveryFile(fd);
    QString name;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || !decodeExactly(entry->d_name, name)
            || !filter.matches(name))
            continue;
        if (isWritableFile(fd, entry->d_name, entry->d_type, mayWriteEvery))
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

#endif

} // namespace

NameList listByPattern(const QString &directory, const TokenizedName &example)
{
    const QString pattern = example.namePattern();
    qDebug() << "pattern" << pattern;
    return listMatching(directory, pattern).sorted();
}

QList<TokenizedName> collectByPattern(const QString &directory, const TokenizedName &example)
{
    const NameList names = listByPattern(directory, example);
    QList<TokenizedName> files;
    files.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        files.append(TokenizedName(names.at(i).toString()));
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
