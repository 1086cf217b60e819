// SPDX-License-Identifier: MIT
#pragma once

#include "opendirectory.h"

#include <QtGlobal>

// Renames `source` to `target`, both plain names of the directory, with the strongest means its
// volume accepts, never replacing an entry at `target`, never copying. Starts from the means the
// directory last accepted and remembers a weaker one when the volume refuses it. Returns 0, or
// the errno of the failure.
int renameByStrongestMeans(const OpenDirectory &directory, const char *source, const char *target);
