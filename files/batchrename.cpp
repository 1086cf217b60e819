#include "batchrename.h"

#include "nameindex.h"
#include "plainfilename.h"
#include "renamenoreplace.h"

bool operator==(const BatchRenameResult &a, const BatchRenameResult &b)
{
    return a.renamed == b.renamed && a.failedEntry == b.failedEntry && a.error == b.error;
}

QDebug operator<<(QDebug debug, const BatchRenameResult &result)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "BatchRenameResult(renamed " << result.renamed << ", failed entry "
                    << result.failedEntry << ", " << result.error << ')';
    return debug;
}

namespace {

// The first entry whose old name the batch gives to an earlier entry: by the time its turn
// comes, that name is another file's, and its own file is gone. -1 when there is none.
qsizetype firstRetakenName(const NameList &oldNames, const NameList &newNames)
{
    // Both lists in order, as they usually are: one walk along both finds every shared name.
    if (oldNames.isStrictlyAscending() && newNames.isStrictlyAscending()) {
        qsizetype giver = 0;
        for (qsizetype i = 0; i < oldNames.size(); ++i) {
            while (giver < newNames.size() && newNames.at(giver) < oldNames.at(i))
                ++giver;
            if (giver < i && giver < newNames.size() && newNames.at(giver) == oldNames.at(i))
                return i;
        }
        return -1;
    }
    const NameIndex given(newNames);
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        const qsizetype giver = given.indexOf(oldNames.at(i));
        if (giver >= 0 && giver < i)
            return i;
    }
    return -1;
}

} // namespace

BatchRenameResult renameInOrder(const OpenDirectory &directory, const NameList &oldNames,
                                const NameList &newNames,
                                const std::function<void(qsizetype)> &progress)
{
    Q_ASSERT(oldNames.size() == newNames.size());
    BatchRenameResult result;
    for (qsizetype i = 0; i < newNames.size(); ++i) {
        if (!isPlainFileName(newNames.at(i))) {
            result.failedEntry = i;
            result.error = QStringLiteral("\"%1\" is not a plain file name").arg(newNames.at(i));
            return result;
        }
    }
    const qsizetype retaken = firstRetakenName(oldNames, newNames);
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        if (i == retaken) {
            result.failedEntry = i;
            result.error = QStringLiteral("\"%1\" is gone: the name is now another file's")
                               .arg(oldNames.at(i));
            return result;
        }
        if (!renameNoReplace(directory, oldNames.at(i), newNames.at(i), &result.error)) {
            result.failedEntry = i;
            return result;
        }
        result.renamed = i + 1;
        if (progress)
            progress(result.renamed);
    }
    return result;
}

BatchRenameResult renameInOrder(const OpenDirectory &directory, const QStringList &oldNames,
                                const QStringList &newNames,
                                const std::function<void(qsizetype)> &progress)
{
    return renameInOrder(directory, NameList::fromStringList(oldNames),
                         NameList::fromStringList(newNames), progress);
}

QStringList undoRenames(const OpenDirectory &directory, const NameList &oldNames,
                        const NameList &newNames, qsizetype renamed)
{
    QStringList kept;
    for (qsizetype j = renamed - 1; j >= 0; --j) {
        if (!renameNoReplace(directory, newNames.at(j), oldNames.at(j)))
            kept.prepend(newNames.at(j).toString());
    }
    return kept;
}

QStringList undoRenames(const OpenDirectory &directory, const QStringList &oldNames,
                        const QStringList &newNames, qsizetype renamed)
{
    return undoRenames(directory, NameList::fromStringList(oldNames),
                       NameList::fromStringList(newNames), renamed);
}
