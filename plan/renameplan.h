// SPDX-License-Identifier: MIT
#pragma once

#include "fileset.h"
#include "namelist.h"
#include "planverdict.h"
#include "workprogress.h"

#include <QString>

// What renaming a set of files by the typed name would do: each file's new name and the
// verdict on the whole. The window and the terminal both show it, and carry it out.
class RenamePlan
{
public:
    // Learns the renaming from the example and the typed name and gives every file its new
    // name. The file set must outlive the plan. `progress`, if given, may cancel it: the plan
    // then stops where it is, with the verdict Cancelled.
    RenamePlan(const FileSet &files, const QString &typedName,
               const WorkProgress *progress = nullptr);

    const FileSet &files() const { return m_files; }
    const NameList &oldNames() const { return m_files.names(); }
    const NameList &newNames() const { return m_newNames; }
    const PlanVerdict &verdict() const { return m_verdict; }
    bool isReady() const { return m_verdict.isReady(); }
    // Whether a ready plan gives any file a new name; one that does not is not worth running.
    bool changesNames() const { return m_changesNames; }

private:
    PlanVerdict judge(const QString &typedName, const WorkProgress *progress);
    PlanVerdict judgeNewNames(const WorkProgress *progress);

    const FileSet &m_files;
    NameList m_newNames;
    bool m_changesNames = false;
    PlanVerdict m_verdict;
};
