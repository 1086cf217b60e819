// SPDX-License-Identifier: MIT
#pragma once

#include "namelist.h"
#include "volumerules.h"

#include <QFlags>

#include <array>
#include <vector>

// Which files of a plan are to be renamed, and what stands in the way of each. A file left
// out keeps its name, so leaving one out can end a clash or make one; every check that depends
// on the other files is kept up to date at once, touching only the files concerned.
class RenamePlan;

class RowChecks
{
public:
    enum class Problem : quint8 {
        Duplicate = 1 << 0,       // another file to rename would get the same new name
        HeldByLeftOut = 1 << 1,   // the new name is that of a file left out, which keeps it
        HeldOutside = 1 << 2,     // the new name is that of another file of the folder
        TooLong = 1 << 3,         // the new name is longer than the volume takes
        RefusedByVolume = 1 << 4, // the volume does not take the new name (see volumeRefusal)
        NotPlainName = 1 << 5,    // the new name is no plain file name
        // Only a warning: the new name loses or changes the old one's extension.
        ExtensionChanged = 1 << 6,
        DoesNotFit = 1 << 7, // the renaming learned does not apply to the file: no new name
    };
    Q_DECLARE_FLAGS(Problems, Problem)
    static constexpr int problemKinds = 8;

    // Every file checked, names compared as `volume` compares them. The lists must outlive the
    // checks.
    RowChecks(const NameList &oldNames, const NameList &newNames,
              VolumeKind volume = VolumeKind::Other);
    // The same for the plan's lists, each new name also checked against the folder and its
    // volume. The plan must outlive the checks.
    explicit RowChecks(const RenamePlan &plan);

    qsizetype size() const { return m_oldNames.size(); }
    qsizetype checkedCount() const { return m_checkedCount; }
    bool isChecked(qsizetype row) const { return m_checked[size_t(row)]; }
    // The rows whose problems may have changed with it, the row itself included.
    std::vector<qsizetype> setChecked(qsizetype row, bool checked);
    void setAllChecked(bool checked);
    // Leaves out the files that `earlier`, the checks of an earlier plan of the same folder,
    // left out: a new plan keeps the user's choice.
    void leaveOutAsIn(const NameList &earlierOldNames, const RowChecks &earlier);

    // What stands in the way of renaming the row along with the checked ones.
    Problems problems(qsizetype row) const;
    // The name a row's new name clashes with, as a checked row will have it (Duplicate) or a
    // row left out keeps it (HeldByLeftOut), where the two differ in letter case only; empty
    // where they are the same text.
    QStringView twinInOtherCase(qsizetype row) const;
    // How many checked rows have this problem.
    qsizetype checkedWith(Problem problem) const;
    // Whether some checked row gets a new name and none has a problem that stops it.
    bool canRename() const;
    bool changesNames() const { return m_checkedChanging > 0; }
    const NameList &oldNames() const { return m_oldNames; }
    const NameList &newNames() const { return m_newNames; }
    VolumeKind volume() const { return m_volume; }

    // The names of the checked rows, in their order, to be carried out.
    NameList checkedOldNames() const;
    NameList checkedNewNames() const;

private:
    RowChecks(const NameList &oldNames, const NameList &newNames, VolumeKind volume,
              const RenamePlan *plan);
    bool linkInOrder();
    void linkByIndex(bool distinctNewNames);
    void count(qsizetype row, int sign);
    void recount();
    std::vector<qsizetype> sharingNewName(qsizetype head, qsizetype except) const;
    NameList checkedOf(const NameList &names) const;
    // A row's link in one of the vectors of rows below, which stay empty until some row has a
    // link: most batches have neither shared new names nor chains, and a million rows of them
    // would take 20 MB.
    static qint32 linked(const std::vector<qint32> &rows, qsizetype row);
    void link(std::vector<qint32> &rows, qsizetype row, qint32 value);

    static constexpr qint32 none = -1;

    const NameList &m_oldNames;
    const NameList &m_newNames;
    std::vector<bool> m_checked;
    std::vector<bool> m_unchanged;
    // What stands in the way of each new name whatever the other rows.
    std::vector<quint8> m_own;
    VolumeKind m_volume;
    // Rows sharing a new name form a chain from its first row, which counts them when checked;
    // the counts are there when the chains are.
    std::vector<qint32> m_sameHead;
    std::vector<qint32> m_sameNext;
    std::vector<qint32> m_checkedSame;
    // The row whose old name is this row's new name, and the first row whose new name is this
    // row's old name.
    std::vector<qint32> m_heldBy;
    std::vector<qint32> m_namedAfter;
    qsizetype m_checkedCount = 0;
    qsizetype m_checkedChanging = 0;
    qsizetype m_checkedBlocked = 0;
    std::array<qsizetype, problemKinds> m_checkedWith{};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RowChecks::Problems)
