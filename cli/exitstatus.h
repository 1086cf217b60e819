// SPDX-License-Identifier: MIT
#pragma once

// How moltavo-cli ends; scripts read these, so they never change meaning.
enum ExitStatus : int {
    Done = 0,            // renamed (or taken back), dry run, nothing to rename, or the question
                         // answered no
    ProcedureFailed = 1, // the renaming learned from the example does not fit one of the files
    BadUsage = 2,        // wrong command line, an example or file that is missing or not a
                         // regular file, an argument that is not text, a file outside the
                         // example's directory, or no terminal to ask and no --yes
    DuplicateNames = 3,  // two files would get the same new name
    RenameFailed = 4,    // a rename failed and the batch was undone; with --undo also a file
                         // that no longer has its new name or whose old name is taken
    UndoFailed = 5,      // ... and some files could not get their old names back
    NothingToUndo = 6,   // --undo: no batch kept for the folder, or taken back already
};
