// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "tokenizedname.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Learns the renaming from the example and the typed name, then gives every file its new
// name, in the order of the files. Nothing when the renaming cannot be applied to one of them.
std::optional<QStringList> buildNewNames(const TokenizedName &example,
                                         const QList<TokenizedName> &files,
                                         const QString &typedName);

// The same for many names at once, kept compactly. `misfit`, if given, learns which file the
// renaming cannot be applied to.
std::optional<NameList> buildNewNames(const TokenizedName &example, const NameList &files,
                                      const QString &typedName, qsizetype *misfit = nullptr);

bool hasDuplicates(const QStringList &newNames);
bool hasDuplicates(const NameList &newNames);
// Each name that occurs more than once, once, in name order.
QStringList duplicatedNames(const NameList &newNames);
