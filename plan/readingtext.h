// SPDX-License-Identifier: MIT
#pragma once

#include "reading.h"

#include <QString>

// What the user is told of a reading, one line each: the shape of the files it is for
// ("Forma: «IMG_*.jpg»") and what it does to them ("Regola: numera i file da 1, …").
QString shapeLine(const Reading &reading);
QString ruleLine(const Reading &reading);
