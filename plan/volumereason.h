// SPDX-License-Identifier: MIT
#pragma once

#include "volumerules.h"

#include <QString>

// Why the volume will refuse a new name, in the user's words.
QString volumeReason(VolumeKind kind, const VolumeRefusal &refusal);
// Why two new names are one on the volume: `other` is the second.
QString caseTwinReason(VolumeKind kind, const QString &other);
