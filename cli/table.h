// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"

#include <cstdio>

// One line per file, "old → new", the arrows in one column. Names show as visibleName() has
// them (a newline as ␊), so that each file keeps to its line and none passes for another.
void writeTable(std::FILE *stream, const NameList &oldNames, const NameList &newNames);

// "old\0new\0" per file, the names as the file system's bytes.
void writeNullPairs(std::FILE *stream, const NameList &oldNames, const NameList &newNames);
