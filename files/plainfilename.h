#pragma once

#include <QString>

// A name that stays inside its directory: not empty, not "." or "..", no directory separator.
bool isPlainFileName(const QString &name);
