// SPDX-License-Identifier: MIT
#pragma once

#include "folderlook.h"
#include "journalformat.h"
#include "opendirectory.h"

// How far a batch cut short got. The step that was under way is first settled: a reservation
// it made is removed while still empty, a second name of its file dropped, and its file brought
// back from a hidden name, so that each file of the batch has one name, its own or the one the
// batch gave it. Returns the number of steps made; each of them is made whole.
qsizetype settleCutBatch(const JournalRecord &journal, const OpenDirectory &directory,
                         FolderLook &folder);
