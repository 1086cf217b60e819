// SPDX-License-Identifier: MIT
#include "newnames.h"

#include "applyprocedure.h"
#include "identifyprocedure.h"
#include "nameindex.h"

std::optional<NameList> buildNewNames(const TokenizedName &example, const NameList &files,
                                      const QString &typedName, qsizetype *misfit)
{
    const Procedure procedure = identifyProcedure(example, typedName);
    NameList newNames;
    // New names are usually about as long as the old ones.
    newNames.reserve(files.size(), files.size() * (typedName.size() + 1));
    TokenList tokens;
    QString newName;
    for (qsizetype i = 0; i < files.size(); ++i) {
        tokens.assign(files.at(i));
        if (!applyProcedure(procedure, tokens, newName)) {
            if (misfit)
                *misfit = i;
            return std::nullopt;
        }
        newNames.append(newName);
    }
    return newNames;
}

bool hasDuplicates(const NameList &newNames)
{
    // New names usually keep the order of the old ones, by code unit or, where a number grows
    // a digit, naturally: then a look at neighbours is enough.
    return !newNames.isStrictlyAscending() && !newNames.isStrictlyInNaturalOrder() &&
           NameIndex(newNames).hasDuplicates();
}

QStringList duplicatedNames(const NameList &newNames)
{
    QStringList duplicated;
    const NameList sorted = newNames.sorted();
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        if (sorted.at(i) == sorted.at(i - 1) &&
            (duplicated.isEmpty() || duplicated.last() != sorted.at(i)))
            duplicated.append(sorted.at(i).toString());
    }
    return duplicated;
}
