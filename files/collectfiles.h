// SPDX-License-Identifier: MIT
#pragma once

#include "heldnames.h"
#include "namelist.h"
#include "opendirectory.h"
#include "nameshape.h"
#include "tokenizedname.h"
#include "workprogress.h"

#include <QStringList>

struct PatternListing
{
    NameList names;
    // Files left out because their names do not decode (and encode back) exactly, whatever
    // their shape: renamed, they would be taken for other files.
    qsizetype undecodable = 0;
    // Files of the shape left out because this user may not change them (read-only,
    // immutable).
    qsizetype notWritable = 0;
    // Files of the shape left out because, in a shared (sticky) folder, they belong to another
    // user, who alone may rename them.
    qsizetype notOwned = 0;
};

// The files of the directory that share the example's shape (see PatternFilter): regular
// files or links to them, writable, not hidden, sorted by name; and how many files were left
// out for their names. Traces the pattern. `held`, if given, learns the names of every other
// entry. `progress`, if given, hears how many files have been checked, and may cancel: the
// listing then means nothing.
PatternListing listByPattern(const QString &directory, const TokenizedName &example,
                             HeldNames *held = nullptr, const WorkProgress *progress = nullptr);
// The same in a directory held open.
PatternListing listByPattern(const OpenDirectory &directory, const TokenizedName &example,
                             HeldNames *held = nullptr, const WorkProgress *progress = nullptr);

// The same for a shape that the learner chose (see NameShape); the example's own shape is
// listed as above.
PatternListing listByShape(const OpenDirectory &directory, const NameShape &shape,
                           HeldNames *held = nullptr, const WorkProgress *progress = nullptr);

struct PathCollection
{
    QStringList names;   // of the files that lie in the directory
    QStringList outside; // paths that do not lie in the directory
};

// Hand-picked files, in the order given, each once; only those that lie in the directory are
// taken.
PathCollection collectFromPaths(const QString &directory, const QStringList &paths);
