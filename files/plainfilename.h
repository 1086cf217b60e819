// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringView>

// A name that stays inside its directory: not empty, not "." or "..", no directory separator
// and no NUL.
bool isPlainFileName(QStringView name);
// The bytes the system takes for a plain file name, in `encoded` (resized, its room reused).
// False for a name that is not plain, or that the system would read as another name: renaming
// it would act on another file.
bool encodePlainFileName(QStringView name, QByteArray &encoded);
