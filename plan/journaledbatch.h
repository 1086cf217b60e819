// SPDX-License-Identifier: MIT
#pragma once

#include "journalformat.h"
#include "namelist.h"
#include "opendirectory.h"
#include "renameoutcome.h"

#include <QString>

#include <functional>

// Renames entry i of the directory from oldNames[i] to newNames[i], all or nothing, never
// replacing a file, under a journal: written and forced to disk before the first rename,
// marked complete once the renamed directory is on disk. A batch that fails is undone and its
// journal removed; a batch whose journal cannot be written touches nothing, and so do one in
// which no name changes (neither run nor recorded) and one whose directory's path no longer
// leads to the directory held open.
RenameOutcome renameUnderJournal(const OpenDirectory &directory, JournalKind kind,
                                 const NameList &oldNames, const NameList &newNames,
                                 const std::function<void(qsizetype)> &progress = {},
                                 const WorkProgress *cancel = nullptr);
