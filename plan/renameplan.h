// SPDX-License-Identifier: MIT
#pragma once

#include "fileset.h"
#include "learnrenaming.h"
#include "namelist.h"
#include "opendirectory.h"
#include "planverdict.h"
#include "reading.h"
#include "volumerules.h"
#include "workprogress.h"

#include <QList>
#include <QString>

#include <optional>
#include <list>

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
    // The same from several examples, the file set's own first; the others' names are files of
    // the same directory. A reading with a wider shape than the example's lists the directory
    // again, unless the files were picked by hand.
    RenamePlan(const FileSet &files, const QList<RenameExample> &examples,
               const WorkProgress *progress = nullptr);

    // The files of the shape the reading chose.
    const FileSet &files() const { return *m_used; }
    const NameList &oldNames() const;
    const NameList &newNames() const { return m_learned.newNames; }
    // How the examples were read: the shape of the files and what is done to them.
    const Reading &reading() const { return m_learned.reading; }
    const PlanVerdict &verdict() const { return m_verdict; }
    bool isReady() const { return m_verdict.isReady(); }
    // Whether a ready plan gives any file a new name; one that does not is not worth running.
    bool changesNames() const { return m_changesNames; }
    // For a plan about to be replaced by another of the same files: lets its new names go, so
    // that two lists of them are not held at once. Its old names and files stay.
    void releaseNewNames() { m_learned.newNames = NameList(); }

private:
    PlanVerdict judge(const QList<RenameExample> &examples, const WorkProgress *progress);
    PlanVerdict judgeNewNames(const WorkProgress *progress);
    std::optional<PlanVerdict> judgeForVolume(VolumeKind volume) const;
    const NameList *namesOf(const NameShape &shape, const WorkProgress *progress);
    void nameAroundMisfits();

    const FileSet &m_files;
    // Listed for readings of other shapes; once learned, only the chosen reading's is kept.
    std::list<FileSet> m_wider;
    const FileSet *m_used;
    LearnedRenaming m_learned;
    bool m_changesNames = false;
    PlanVerdict m_verdict;
};
