#include "newnames.h"

#include "applyprocedure.h"
#include "identifyprocedure.h"

#include <QSet>

std::optional<QStringList> buildNewNames(const TokenizedName &example,
                                         const QList<TokenizedName> &files,
                                         const QString &typedName)
{
    const QStringList proc = identifyProcedure(example, typedName);
    QStringList newNames;
    newNames.reserve(files.size());
    for (const TokenizedName &file : files) {
        std::optional<QString> newName = applyProcedure(file, proc);
        if (!newName)
            return std::nullopt;
        newNames.append(std::move(*newName));
    }
    return newNames;
}

bool hasDuplicates(const QStringList &newNames)
{
    const QSet<QString> distinct(newNames.begin(), newNames.end());
    return distinct.size() < newNames.size();
}
