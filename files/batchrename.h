#pragma once

#include "namelist.h"
#include "opendirectory.h"

#include <QDebug>
#include <QStringList>

#include <functional>

struct BatchRenameResult
{
    qsizetype renamed = 0;      // entries 0 .. renamed - 1 carry their new names
    qsizetype failedEntry = -1; // the entry that stopped the batch; -1 when none did
    QString error;

    bool succeeded() const { return failedEntry < 0; }
};

bool operator==(const BatchRenameResult &a, const BatchRenameResult &b);
QDebug operator<<(QDebug debug, const BatchRenameResult &result);

// Renames entry i from oldNames[i] to newNames[i], in list order, and stops at the first
// failure. A new name that is not a plain file name stops the batch before any file is touched.
// `progress`, if given, hears the number of files renamed so far after each rename.
BatchRenameResult renameInOrder(const OpenDirectory &directory, const NameList &oldNames,
                                const NameList &newNames,
                                const std::function<void(qsizetype)> &progress = {});
BatchRenameResult renameInOrder(const OpenDirectory &directory, const QStringList &oldNames,
                                const QStringList &newNames,
                                const std::function<void(qsizetype)> &progress = {});

// Gives the first `renamed` entries their old names back, last first, so that chains come back
// whole. Returns the new names of the files that could not get their old names back.
QStringList undoRenames(const OpenDirectory &directory, const NameList &oldNames,
                        const NameList &newNames, qsizetype renamed);
QStringList undoRenames(const OpenDirectory &directory, const QStringList &oldNames,
                        const QStringList &newNames, qsizetype renamed);
