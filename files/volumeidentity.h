// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Whether the volume of an open directory keeps each file's inode number across renames,
// remounts and the system forgetting it: not so on FAT and exFAT, nor through FUSE, whose
// numbers are given out afresh as files are looked up.
bool keepsFileIdentities(int directory);
