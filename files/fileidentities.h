// SPDX-License-Identifier: MIT
#pragma once

#include "fileidentity.h"
#include "namelist.h"

#include <vector>

// The inode number of each of many files of an open directory, in the order of `names`; 0 where
// it cannot be read. The numbers come from one listing where the listing's numbers are the
// files' own (asked of a few files to be sure), else from a call per file spread over every
// core.
std::vector<quint64> inodeNumbersOf(int directory, const NameList &names);
