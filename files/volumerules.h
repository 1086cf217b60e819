// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"

#include <QString>
#include <QStringView>

// The file system of a directory's volume, as far as its rules for names go: those of memory
// cards, USB sticks and Windows disks, reached through the kernel or through FUSE.
enum class VolumeKind { Other, Fat, Exfat, Ntfs, WindowsLike };

VolumeKind volumeKind(int directory);
// Its name as users know it ("exFAT"); empty for Other.
QString volumeKindName(VolumeKind kind);

// What the volume will refuse in a new name, found before any file is touched.
struct VolumeRefusal
{
    enum class Rule {
        None,
        Character,          // `character` is not allowed in a name
        TrailingDotOrSpace, // the name ends in a dot or a space
    };
    Rule rule = Rule::None;
    QChar character;
};

VolumeRefusal volumeRefusal(VolumeKind kind, QStringView name);
// Whether the volume takes two names that differ only in letter case for one.
bool ignoresCase(VolumeKind kind);
// The form in which the volume compares a name: two names are one there when their forms are
// equal. Folded only where the volume ignores case.
QString comparedForm(VolumeKind kind, QStringView name);
NameList comparedForms(VolumeKind kind, const NameList &names);
