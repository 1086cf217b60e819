// SPDX-License-Identifier: MIT
#pragma once

// How a rename that never replaces is carried out, strongest first. Each volume gets the
// strongest one it accepts; see noreplacemeans.cpp for what each guarantees.
enum class RenameMeans {
    NoReplaceFlag,  // renameat2 with RENAME_NOREPLACE
    LinkThenUnlink, // a hard link at the new name, then the old name removed
    Reservation,    // the new name taken by an empty file created exclusively, then renamed onto
};

const char *renameMeansName(RenameMeans means);
