// SPDX-License-Identifier: MIT
#pragma once

#include "tokenizedname.h"

#include <QString>
#include <QStringList>

#include <optional>

// The new name that the procedure gives to a file, or nothing when a step refers to a token
// that the file does not have.
std::optional<QString> applyProcedure(const TokenizedName &file, const QStringList &proc);
