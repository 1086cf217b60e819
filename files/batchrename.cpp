#include "batchrename.h"

#include "plainfilename.h"
#include "renamenoreplace.h"

#include <QSet>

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

BatchRenameResult renameInOrder(const OpenDirectory &directory, const QStringList &oldNames,
                                const QStringList &newNames,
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
    // A name that this batch gave to a file is not the entry's own file: that one is gone.
    QSet<QString> given;
    for (qsizetype i = 0; i < oldNames.size(); ++i) {
        if (given.contains(oldNames.at(i))) {
            result.failedEntry = i;
            result.error = QStringLiteral("\"%1\" is gone: the name is now another file's")
                               .arg(oldNames.at(i));
            return result;
        }
        if (!renameNoReplace(directory, oldNames.at(i), newNames.at(i), &result.error)) {
            result.failedEntry = i;
            return result;
        }
        given.insert(newNames.at(i));
        result.renamed = i + 1;
        if (progress)
            progress(result.renamed);
    }
    return result;
}

QStringList undoRenames(const OpenDirectory &directory, const QStringList &oldNames,
                        const QStringList &newNames, qsizetype renamed)
{
    QStringList kept;
    for (qsizetype j = renamed - 1; j >= 0; --j) {
        if (!renameNoReplace(directory, newNames.at(j), oldNames.at(j)))
            kept.prepend(newNames.at(j));
    }
    return kept;
}
