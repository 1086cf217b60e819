// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"

// Photos named IMG_000000.jpg, IMG_000001.jpg, … and their new names "Holiday 000000.jpg", …
struct PreviewNames
{
    NameList files;
    NameList newNames;
};
PreviewNames previewNames(int count);

// Builds the preview of the names and shows it as the flow does; returns the nanoseconds from
// building it until both of its name views have painted, as a person first sees them, or -1
// when they did not paint within a minute. Rejects the preview then.
qint64 previewShownAfterNs(const NameList &files, const NameList &newNames);
