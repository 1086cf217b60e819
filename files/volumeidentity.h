// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Whether the volume of an open directory keeps each file's inode number across renames,
// remounts and the system forgetting it: not so on FAT and exFAT, nor through FUSE, whose
// numbers are given out afresh as files are looked up.
bool keepsFileIdentities(int directory);

// When the open file or directory was made, in nanoseconds since 1970; 0 where the volume does
// not say. A folder removed and made again at the same path may get the same inode number, but
// not the same birth.
quint64 birthTimeOf(int descriptor);

// The volume's own identity, where it has one that stays when it is unplugged and plugged in
// again: the serial number of an exFAT, FAT or NTFS volume, read from the boot sector of the
// device it is mounted from ("exfat 1A2B3C4D"). Empty when there is none or it cannot be read.
QByteArray volumeIdentity(int directory);
