// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The text laid out left to right inside whatever surrounds it, whatever its script: a name
// written right to left reads the same in the label, the field and the lists.
QString leftToRight(const QString &text);

// A tooltip that shows the text as it is, never read as markup, its spaces kept.
QString plainToolTip(const QString &text);
