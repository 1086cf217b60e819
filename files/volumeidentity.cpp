// SPDX-License-Identifier: MIT
#include "volumeidentity.h"
#include "systemcalls.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

// Tells whether a volume's inode numbers last, when an open entry was made, and which serial
// number the volume's boot sector holds. The serial takes the longest path: the directory's device
// number is looked up in the mount table, the source named there is opened and its first sector
// read, and the file system's mark in it picks where the serial lies. Nothing is cached, and a
// failed step gives false, 0 or an empty array.
constexpr long fuseMagic = 0x65735546;
constexpr long fatMagic = 0x4d44;
constexpr long exfatMagic = 0x2011BAB0;

} // namespace

bool keepsFileIdentities(int directory)
{
    struct statfs volume;
    if (System::fstatfs(directory, &volume) != 0)
        return false;
    const long type = long(volume.f_type);
    return type != fuseMagic && type != fatMagic && type != exfatMagic;
}

quint64 birthTimeOf(int descriptor)
{
    struct statx status;
    // statx() can succeed without filling in the birth time, so the returned mask is checked too.
    if (System::statx(descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &status) != 0 ||
        !(status.stx_mask & STATX_BTIME))
        return 0;
    return quint64(status.stx_btime.tv_sec) * 1000000000ULL + status.stx_btime.tv_nsec;
}

namespace {

// mountinfo writes a space, a tab, a newline and a backslash in octal.
QByteArray unescaped(const QByteArray &field)
{
    QByteArray text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "\040" becomes one space: 040 in octal is 32, and i then skips the three digits. A
        // backslash without three characters after it is kept as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                text.append(char(code));
                i += 3;
                continue;
            }
        }
        text.append(field[i]);
    }
    return text;
}

// What the volume of `device` is mounted from, as /proc/self/mountinfo says.
QByteArray mountSource(dev_t device)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wanted =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // A varying number of optional fields comes before the dash, so the source is counted from
        // there.
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() > 2 && fields.at(2) == wanted && separator > 0 &&
            separator + 2 < fields.size())
            return unescaped(fields.at(separator + 2));
    }
    return {};
}

// The number is stored lowest byte first, so it is read backwards: 4D 3C 2B 1A gives 1A2B3C4D. The
// caller keeps at + bytes within the sector.
QByteArray serial(const char *kind, const QByteArray &sector, qsizetype at, int bytes)
{
    QByteArray digits;
    for (int i = bytes - 1; i >= 0; --i)
        digits += QByteArray::number(uchar(sector.at(at + i)), 16).rightJustified(2, '0');
    return QByteArray(kind) + ' ' + digits.toUpper();
}

} // namespace

QByteArray volumeIdentity(int directory)
{
    struct stat status;
    if (System::fstat(directory, &status) != 0)
        return {};
    const QByteArray source = mountSource(status.st_dev);
    // A source such as "tmpfs" is no path to a device.
    if (!source.startsWith('/'))
        return {};
    const int device = System::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (device < 0)
        return {};
    QByteArray sector(512, '\0');
    const bool read =
        System::pread(device, sector.data(), size_t(sector.size()), 0) == sector.size();
    // Closed before the checks, so that no return below leaks the descriptor.
    System::close(device);
    if (!read || uchar(sector.at(510)) != 0x55 || uchar(sector.at(511)) != 0xAA)
        return {};
    if (sector.mid(3, 8) == "EXFAT   ")
        return serial("exfat", sector, 100, 4);
    if (sector.mid(3, 8) == "NTFS    ")
        return serial("ntfs", sector, 72, 8);
    // FAT32 has its mark and serial further on than FAT12 and FAT16, which the test at 54 covers.
    if (sector.mid(82, 5) == "FAT32")
        return serial("fat", sector, 67, 4);
    if (sector.mid(54, 3) == "FAT")
        return serial("fat", sector, 39, 4);
    return {};
}
