// SPDX-License-Identifier: MIT
#pragma once

// Why a journal, or the state directory that holds the journals, is not read: only what the
// user running the program alone could have written is acted on.
enum class JournalRefusal {
    None,
    StateFolderIsLink,       // the state directory is a symbolic link
    StateFolderNotOwned,     // another user owns the state directory
    StateFolderOpenToOthers, // group or others may write in the state directory
    StateFolderUnreadable,   // the state directory cannot be opened or made
    NotOwned,                // another user owns the journal
    OpenToOthers,            // group or others may write the journal
    NotRegularFile,          // a link, a directory, a device…
    Unreadable,              // the journal cannot be opened for reading and locking
    TooLarge,                // longer than its head announces, or than any batch needs
    NamesOutsideFolder,      // a step names a path rather than a file of its folder
};
