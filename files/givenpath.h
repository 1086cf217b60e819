// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a path that the user gave names, as a file to rename. Links are followed: a link to a
// regular file is a file to rename, and is renamed as a link.
enum class PathKind { RegularFile, Missing, Directory, Other };

PathKind pathKind(const QString &path);

// The directory that holds the path as the user gave it, with its own links resolved, but not
// a link that the path ends in: renaming that link must happen where the user sees it.
QString holdingDirectory(const QString &path);
