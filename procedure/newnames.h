// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "tokenizedname.h"

#include <QString>
#include <QStringList>

#include <optional>

// Learns the renaming from the example and the typed name, then gives every file its new
// name, in the order of the files. Nothing when the renaming cannot be applied to one of them;
// `misfit`, if given, then learns which.
std::optional<NameList> buildNewNames(const TokenizedName &example, const NameList &files,
                                      const QString &typedName, qsizetype *misfit = nullptr);

bool hasDuplicates(const NameList &newNames);
// Each name that occurs more than once, once, in name order.
QStringList duplicatedNames(const NameList &newNames);
