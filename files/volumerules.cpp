// SPDX-License-Identifier: MIT
#include "volumerules.h"
#include "systemcalls.h"

#include <QFile>
#include <QVarLengthArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr unsigned long msdosMagic = 0x4d44;
constexpr unsigned long exfatMagic = 0x2011bab0;
constexpr unsigned long ntfsMagic = 0x5346544e;
constexpr unsigned long fuseMagic = 0x65735546;

// A FUSE file system known by the subtype its daemon gave.
VolumeKind kindOfSubtype(const QByteArray &subtype)
{
    if (subtype == "exfat")
        return VolumeKind::Exfat;
    if (subtype == "fusefat" || subtype == "vfat" || subtype == "fat")
        return VolumeKind::Fat;
    if (subtype == "ntfs" || subtype == "ntfs-3g" || subtype == "ntfs3")
        return VolumeKind::Ntfs;
    return VolumeKind::Other;
}

// The file system that the first sector of a device or image holds, when it may be read.
VolumeKind kindOfSource(const QByteArray &source)
{
    QFile device(QFile::decodeName(source));
    if (!source.startsWith('/') || !device.open(QIODevice::ReadOnly))
        return VolumeKind::Other;
    const QByteArray sector = device.read(512);
    if (sector.mid(3, 8) == "EXFAT   ")
        return VolumeKind::Exfat;
    if (sector.mid(3, 8) == "NTFS    ")
        return VolumeKind::Ntfs;
    if (sector.mid(54, 3) == "FAT" || sector.mid(82, 5) == "FAT32")
        return VolumeKind::Fat;
    return VolumeKind::Other;
}

// A FUSE mount, found by its device number in the mount table: "fuse.SUBTYPE" tells, a plain
// "fuse" or "fuseblk" is known by its source; a block device that cannot be read is taken
// for a Windows file system, which is what FUSE mounts from block devices are.
VolumeKind fuseKind(dev_t device)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return VolumeKind::Other;
    const QByteArray number =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    // The table tells no size: it is read to its end, not to the size it gives.
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 3 || fields.at(2) != number || separator < 0 ||
            separator + 2 >= fields.size())
            continue;
        const QByteArray type = fields.at(separator + 1);
        const QByteArray source = fields.at(separator + 2);
        const qsizetype dot = type.indexOf('.');
        if (dot > 0)
            return kindOfSubtype(type.mid(dot + 1));
        const VolumeKind kind = kindOfSource(source);
        if (kind == VolumeKind::Other && type == "fuseblk")
            return VolumeKind::WindowsLike;
        return kind;
    }
    return VolumeKind::Other;
}

} // namespace

VolumeKind volumeKind(int directory)
{
    struct statfs volume;
    struct stat status;
    if (System::fstatfs(directory, &volume) != 0 || System::fstat(directory, &status) != 0)
        return VolumeKind::Other;
    switch (static_cast<unsigned long>(volume.f_type)) {
    case msdosMagic:
        return VolumeKind::Fat;
    case exfatMagic:
        return VolumeKind::Exfat;
    case ntfsMagic:
        return VolumeKind::Ntfs;
    case fuseMagic:
        return fuseKind(status.st_dev);
    default:
        return VolumeKind::Other;
    }
}

QString volumeKindName(VolumeKind kind)
{
    switch (kind) {
    case VolumeKind::Fat:
        return QStringLiteral("FAT");
    case VolumeKind::Exfat:
        return QStringLiteral("exFAT");
    case VolumeKind::Ntfs:
        return QStringLiteral("NTFS");
    case VolumeKind::WindowsLike:
        return QStringLiteral("FAT/exFAT/NTFS");
    case VolumeKind::Other:
        break;
    }
    return {};
}

VolumeRefusal volumeRefusal(VolumeKind kind, QStringView name)
{
    if (kind == VolumeKind::Other)
        return {};
    for (const QChar character : name) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f ||
            QStringView(u"\":*<>?\\|").contains(character))
            return {VolumeRefusal::Rule::Character, character};
    }
    if ((kind == VolumeKind::Fat || kind == VolumeKind::Exfat) &&
        (name.endsWith(u'.') || name.endsWith(u' ')))
        return {VolumeRefusal::Rule::TrailingDotOrSpace, {}};
    return {};
}

bool ignoresCase(VolumeKind kind)
{
    return kind != VolumeKind::Other;
}

QString comparedForm(VolumeKind kind, QStringView name)
{
    return ignoresCase(kind) ? name.toString().toCaseFolded() : name.toString();
}

NameList comparedForms(VolumeKind kind, const NameList &names)
{
    if (!ignoresCase(kind))
        return names;
    NameList forms;
    forms.reserve(names.size(), 0);
    QVarLengthArray<char16_t, 256> folded;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringView name = names.at(i);
        // Most names are ASCII, whose folded case is their lower case: folded here, without a
        // string of their own for each, as a million names are.
        bool ascii = true;
        folded.resize(name.size());
        for (qsizetype at = 0; ascii && at < name.size(); ++at) {
            const char16_t unit = name[at].unicode();
            ascii = unit < 0x80;
            folded[at] = unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
        }
        if (ascii)
            forms.append(QStringView(folded.data(), folded.size()));
        else
            forms.append(comparedForm(kind, name));
    }
    return forms;
}
