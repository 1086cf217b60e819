// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

// A name that stays inside its directory: not empty, not "." or "..", no directory separator
// and no NUL.
bool isPlainFileName(QStringView name);
