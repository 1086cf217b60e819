// SPDX-License-Identifier: MIT
#pragma once

#include "fileset.h"
#include "namelist.h"
#include "opendirectory.h"
#include "planverdict.h"
#include "workprogress.h"

#include <QString>

#include <optional>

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

private:
    PlanVerdict judge(const QString &typedName, const WorkProgress *progress);
    PlanVerdict judgeNewNames(const WorkProgress *progress) const;
    std::optional<PlanVerdict> judgeForVolume(const OpenDirectory &directory) const;

    const FileSet &m_files;
    NameList m_newNames;
    PlanVerdict m_verdict;
};
