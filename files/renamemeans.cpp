// SPDX-License-Identifier: MIT
#include "renamemeans.h"

// Turns a rename means into a fixed string literal, which callers must not free; other values give
// "unknown".
const char *renameMeansName(RenameMeans means)
{
    switch (means) {
    case RenameMeans::NoReplaceFlag:
        return "renameat2-noreplace";
    case RenameMeans::LinkThenUnlink:
        return "link-unlink";
    case RenameMeans::Reservation:
        return "reservation";
    }
    return "unknown";
}
