// SPDX-License-Identifier: MIT
#pragma once

#include "exclusion.h"

#include <QString>

// Why the example is not among the files to rename, in the user's words.
QString exclusionReason(Exclusion exclusion);
