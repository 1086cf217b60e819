// SPDX-License-Identifier: MIT
#pragma once

#include "fileidentity.h"
#include "namelist.h"
#include "opendirectory.h"
#include "renameoutcome.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Taking back the last batch made in a folder: each file from the name the batch gave it back
// to the name it had. Everything here is known before a file is touched.
class UndoPlan
{
public:
    enum class Problem {
        None,
        NothingToUndo, // no batch kept for this folder, or the last one is taken back already
        NameGone,      // `name` no longer carries the name the batch gave it
        NameTaken,     // another file has taken `name`, the old name of a file of the batch
    };

    explicit UndoPlan(const QString &directory);

    const QString &directory() const { return m_directory; }
    // The renames that take the batch back: from the batch's new names to its old ones.
    const NameList &oldNames() const { return m_oldNames; }
    const NameList &newNames() const { return m_newNames; }
    Problem problem() const { return m_problem; }
    const QString &name() const { return m_name; }
    bool isReady() const { return m_problem == Problem::None; }

private:
    void judge(int directory);

    QString m_directory;
    std::shared_ptr<const OpenDirectory> m_held;
    QString m_journal;
    NameList m_oldNames;
    NameList m_newNames;
    std::vector<FileIdentity> m_files; // at m_oldNames, where they can be trusted
    Problem m_problem = Problem::None;
    QString m_name;

    friend RenameOutcome carryOut(const UndoPlan &plan,
                                  const std::function<void(qsizetype)> &progress);
};

// Takes the batch back, all or nothing and never replacing a file, under a journal of its own;
// once done the batch is marked so that it is not taken back again.
RenameOutcome carryOut(const UndoPlan &plan, const std::function<void(qsizetype)> &progress = {});
