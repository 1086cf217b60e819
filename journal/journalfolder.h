// SPDX-License-Identifier: MIT
#pragma once

#include "journalformat.h"

// Whether the open directory is the folder a journal was written for: the same device and
// inode number and, where the volume keeps it, the same birth time, so that a folder removed
// and made again at the same path, even one given the same inode number, is not taken for it.
bool isJournalFolder(const JournalHead &head, int directory);
