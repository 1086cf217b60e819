// SPDX-License-Identifier: MIT
#pragma once

#include "journalformat.h"
#include "opendirectory.h"

// Whether the open directory is the folder a journal was written for: the same device and
// inode number and, where the volume keeps it, the same birth time, so that a folder removed
// and made again at the same path, even one given the same inode number, is not taken for it.
// On FAT, exFAT and through FUSE, whose numbers change, the same mount and path do. A volume
// with an identity of its own (a memory card's serial number) is recognised by it
// after it is plugged in again, when the device and inode numbers have changed: the same
// volume and the same path. Another volume is never the journal's, whatever its numbers.
bool isJournalFolder(const JournalHead &head, const OpenDirectory &directory);
